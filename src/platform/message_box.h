#pragma once
// Message boxes with a title, an optional icon and an OK button.
// A lone carriage return in the text is a line break. Tests replace the
// presenter so that no modal dialog blocks them, and read what was shown.

#include <QString>
#include <functional>

class QWidget;

namespace platform {

enum class MessageIcon { None, Information, Warning, Critical };

struct Message {
    QString title;
    QString text;  // as the caller gave it, carriage returns included
    MessageIcon icon = MessageIcon::None;
};

// Shows a modal message box and returns when the player has closed it.
void showMessage(QWidget* parent, const QString& title, const QString& text,
                 MessageIcon icon = MessageIcon::None);

// The text as the dialog shows it: "\r\n" and a lone "\r" both become "\n".
QString displayText(const QString& text);

// An exit started by a signal waits for no click: with this on, a message
// goes to standard error as "title: text" and showMessage returns at once.
void setMessagesToStandardError(bool on);

// Replaces the modal dialog, for tests; an empty function restores it.
using MessagePresenter = std::function<void(const Message&)>;
void setMessagePresenter(MessagePresenter presenter);

}  // namespace platform
