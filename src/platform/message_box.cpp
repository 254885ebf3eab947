/*
 * Shows a message by the first route that is set: standard error, then a test presenter, then a
 * modal QMessageBox with the converted text.
 */
#include "platform/message_box.h"

#include <QMessageBox>
#include <cstdio>

namespace platform {

namespace {
// Function-local statics, so the settings exist before first use whatever the initialisation
// order.
MessagePresenter& presenter() {
    static MessagePresenter instance;
    return instance;
}

bool& toStandardError() {
    static bool on = false;
    return on;
}

QMessageBox::Icon toQt(MessageIcon icon) {
    switch (icon) {
        case MessageIcon::Information: return QMessageBox::Information;
        case MessageIcon::Warning: return QMessageBox::Warning;
        case MessageIcon::Critical: return QMessageBox::Critical;
        case MessageIcon::None: break;
    }
    return QMessageBox::NoIcon;
}
}  // namespace

QString displayText(const QString& text) {
    QString shown = text;
    // "\r\n" is replaced first so that it becomes one break: "a\r\nb" gives "a\nb", whereas
    // running the lone-\r pass first would give "a\n\nb".
    shown.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    shown.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return shown;
}

void showMessage(QWidget* parent, const QString& title, const QString& text, MessageIcon icon) {
    if (toStandardError()) {
        std::fprintf(stderr, "%s: %s\n", qPrintable(title), qPrintable(displayText(text)));
        std::fflush(stderr);
        return;
    }
    if (presenter()) {
        // The presenter gets the raw text with its carriage returns; only the dialog and standard
        // error use displayText.
        presenter()({title, text, icon});
        return;
    }
    QMessageBox box(toQt(icon), title, displayText(text), QMessageBox::Ok, parent);
    box.exec();
}

void setMessagesToStandardError(bool on) { toStandardError() = on; }

void setMessagePresenter(MessagePresenter p) { presenter() = std::move(p); }

}  // namespace platform
