// The player slots of the options window: the activation with its scan of
// the six slot files, the slot switch, the naming and the statistics.
//
// Whatever fails, `playerFile` and the player globals always describe the
// same player: the scan reads the slot files without touching the globals,
// and a switch whose load fails goes back to the slot being left.

#include <QButtonGroup>
#include <QFontInfo>
#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>

#include "machine/main_window.h"
#include "platform/clock.h"
#include "platform/sound.h"
#include "players/options_texts.h"
#include "players/options_window.h"
#include "players/player_globals.h"
#include "players/player_statistics.h"
#include "players/text_colour.h"
#include "players/windows1252.h"

namespace krovel {

namespace texts = options_texts;

namespace {

QString latin(const char* text) { return QString::fromLatin1(text); }

// The smallest face the statistics are shown in, in pixels.
constexpr int SmallestStatisticFace = 6;

using StatisticTexts = std::array<QString, texts::StatisticCount>;

// Shows the statistics in the window's face or, when a figure is too long for its
// label (a 64-bit Winning/Losing figure, say), all of them in the largest smaller
// face that shows every one in full: the column keeps one face.
void showStatisticTexts(const std::array<QLabel*, texts::StatisticCount>& labels, const StatisticTexts& lines) {
    for (QLabel* label : labels) label->setFont(QFont());  // back to the face the window gives them
    QFont face = labels[0]->font();
    const auto allFit = [&] {
        const QFontMetrics metrics(face);
        for (int i = 0; i < texts::StatisticCount; ++i)
            if (metrics.horizontalAdvance(lines[i]) > labels[i]->contentsRect().width()) return false;
        return true;
    };
    for (int size = QFontInfo(face).pixelSize(); size > SmallestStatisticFace && !allFit();)
        face.setPixelSize(--size);
    for (int i = 0; i < texts::StatisticCount; ++i) {
        labels[i]->setFont(face);
        labels[i]->setText(lines[i]);
    }
}

}  // namespace

QString frmkroveloptions::playerNameInCapitals() { return s().playerName.value_or(QString()).toUpper(); }

std::array<QLabel*, 6> frmkroveloptions::statisticLabels() const {
    return {lblgames, lblwager, lbltotalwon, lblwinlose, lblreturned, lblinvested};
}

void frmkroveloptions::showStatistics() {
    const auto figures = playerStatistics(s());
    StatisticTexts lines;
    for (int i = 0; i < texts::StatisticCount; ++i) {
        lines[i] = figures[i] ? latin(texts::Statistics[i].withFigure) + QString::number(*figures[i])
                              : latin(texts::ReturnedWithoutFigure);  // nothing wagered: no percentage
    }
    showStatisticTexts(statisticLabels(), lines);
}

void frmkroveloptions::showStatisticsAlone(bool onActivation) {
    StatisticTexts lines;
    for (int i = 0; i < texts::StatisticCount; ++i)
        lines[i] = latin(onActivation ? texts::Statistics[i].aloneOnActivation : texts::Statistics[i].aloneOnSwitch);
    showStatisticTexts(statisticLabels(), lines);
}

void frmkroveloptions::showNoInformation(bool onActivation) {
    const auto& message = onActivation ? texts::NoInformationOnActivation : texts::NoInformationOnSwitch;
    tell(latin(message.before) + playerNameInCapitals() + latin(message.after));
}

// The win-counter and reel-speed options of the current player; selecting
// runs their handlers, which set the values again.
void frmkroveloptions::selectPlayerOptions() {
    if (s().winCounterOn != 1) {
        wincounter[2]->setText(latin(texts::WinCounterOff));
        wincounter[2]->setValue(true);
    } else {
        wincounter[1]->setText(latin(texts::WinCounterOnBeforeSelect));
        wincounter[1]->setValue(true);
    }
    for (std::size_t i = 0; i < ReelSpeedOfOption.size(); ++i)
        if (ReelSpeedOfOption[i] == s().reelSpeed) setspeed[i]->setValue(true);
}

// Shows `slot` as the selected slot button without running its click; no
// button is selected for a slot outside 1..6.
void frmkroveloptions::showSelectedSlot(int slot) {
    m_slotButtons->setExclusive(false);  // an exclusive group never clears its last selection
    for (int n = 1; n <= 6; ++n) machine[n]->setChecked(n == slot);
    m_slotButtons->setExclusive(true);
}

void frmkroveloptions::captionSlotButtons() {
    for (int n = 1; n <= 6; ++n) {
        PlayerRecord record;
        if (!LoadPlayerRecord(playerFileName(n), record, nullptr)) {
            machine[n]->setText(latin(texts::UnreadableSlot));
        } else if (!record.name || record.name->isEmpty()) {
            machine[n]->setText(latin(texts::NoUserYet));
        } else {
            setTextColour(machine[n], OptionsRed);
            machine[n]->setText(record.name->toUpper());
        }
    }
}

void frmkroveloptions::Form_Activate() {
    platform::StopSound();
    if (!saveCurrentPlayer()) return;
    // Caption the slot buttons from the six files, then read the current
    // player back as it was just saved.
    savedPlayerFile = s().playerFile;
    captionSlotButtons();
    s().playerFile = savedPlayerFile;
    QString error;
    if (!LoadPlayerRecord(s(), &error)) {
        tell(error);
        return;
    }
    selectPlayerOptions();
    if (s().gamesPlayed != 0) {
        lblcurrentplayer->setText(latin(texts::CurrentOnActivation) + playerNameInCapitals());
        showStatistics();
    } else {
        showNoInformation(true);
        showStatisticsAlone(true);
        lblcurrentplayer->setText(latin(texts::CurrentOnActivation) + playerNameInCapitals());
    }
}

void frmkroveloptions::machine_Click(int Index) {
    if (!m_main.accepts(Input::OptionsSlot)) return;
    const int slotLeft = playerSlotOf(s().playerFile);
    if (!saveCurrentPlayer()) {
        // Stay with the player being left.
        s().reelSpeed = 1;
        showSelectedSlot(slotLeft);
        return;
    }
    const QString fileLeft = s().playerFile;
    const QString fileChosen = playerFileName(Index);
    QString why;
    if (m_main.claimPlayer(fileChosen, &why) == RecordLocks::Claim::Refused) {
        // Another machine plays that record: stay with the player being left.
        s().reelSpeed = 1;
        showSelectedSlot(slotLeft);
        tell(latin(texts::PlayedElsewhereBefore) + why + latin(texts::PlayedElsewhereAfter));
        return;
    }
    s().playerFile = fileChosen;
    QString error;
    if (!LoadPlayerRecord(s(), &error)) {
        // The globals still hold the player being left: so does playerFile again.
        s().playerFile = fileLeft;
        m_main.keepOnlyPlayer(fileLeft);
        s().reelSpeed = 1;
        showSelectedSlot(slotLeft);
        tell(error);
        return;
    }
    m_main.keepOnlyPlayer(fileChosen);
    // Pending events run only now, when the file and the globals agree: a
    // save that runs among them writes the new player into its own file.
    // The close box may unload this window among them.
    player1->setFocus();
    krovel& mainWindow = m_main;
    const QPointer<frmkroveloptions> stillLoaded(this);
    platform::doEvents();

    mainWindow.ShowCredit();
    mainWindow.setCaptionForPlayer();
    if (!stillLoaded) return;
    if (s().gamesPlayed != 0) {
        lblcurrentplayer->setText(latin(texts::CurrentOnSwitchWithGames) + playerNameInCapitals());
        showStatistics();
        selectPlayerOptions();
    } else {
        showNoInformation(false);
        lblcurrentplayer->setText(latin(texts::CurrentOnSwitchWithoutGames) + playerNameInCapitals());
        showStatisticsAlone(false);
    }
}

void frmkroveloptions::player1_KeyPress(int& KeyAscii) {
    if (KeyAscii != 13) return;
    KeyAscii = 0;
    if (!m_main.accepts(Input::OptionsNaming)) return;
    const int slot = playerSlotOf(s().playerFile);
    const QString typed = player1->text();
    const QString currentLine = latin(texts::CurrentOnNaming);

    if (typed.isEmpty()) {
        tell(latin(texts::NothingEntered));
        player1->clear();
        if (slot != 0) machine[slot]->setText(playerNameInCapitals());
        lblcurrentplayer->setText(currentLine + playerNameInCapitals());
        return;
    }
    QString why;
    if (!nameFitsRecord(typed, &why)) {
        // Too many bytes for the record, or a character a player file cannot hold.
        tell(toWindows1252(typed) ? latin(texts::NameTooLong) : why);
        player1->clear();
        lblcurrentplayer->setText(currentLine + playerNameInCapitals());
        return;
    }

    s().playerName = typed;
    lblcurrentplayer->setText(currentLine + playerNameInCapitals());
    m_main.ShowCredit();
    m_main.setCaptionForPlayer();
    // Selecting the slot runs the switch into it, which saves the new name.
    if (slot != 0) {
        const QPointer<frmkroveloptions> stillLoaded(this);
        machine[slot]->setValue(true);
        if (!stillLoaded) return;  // closed during the switch's event pump
        machine[slot]->setText(playerNameInCapitals());
    }
    if (s().gamesPlayed == 0) {
        showStatisticsAlone(false);
        player1->clear();
    }
}

}  // namespace krovel
