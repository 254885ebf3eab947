#include "machine/main_window.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QFile>
#include <QFontDatabase>
#include <QImageReader>
#include <QKeyEvent>
#include <QMenuBar>
#include <QPushButton>
#include <QResource>
#include <thread>
#include <utility>

#include "assets/screen_pictures.h"
#include "machine/credit.h"
#include "machine/display_mode.h"
#include "machine/exit_status.h"
#include "machine/engine/paying_rules.h"
#include "machine/line_shapes.h"
#include "machine/main_window_layout.h"
#include "machine/reel_strip.h"
#include "machine/working_folder.h"
#include "platform/clock.h"
#include "platform/message_box.h"
#include "platform/mouse_pointer.h"
#include "platform/program_end.h"
#include "platform/sound.h"
#include "platform/twips.h"
#include "players/player_globals.h"
#include "players/regular_file.h"

namespace krovel {

using platform::px;
using platform::rectTwips;

namespace {

// The play button of each bet per line.
int playButtonForBet(int bet) {
    for (int i = 1; i <= 6; ++i)
        if (BetOfPlayButton[i] == bet) return i;
    return 0;
}

}  // namespace

krovel::krovel() {
    // The image format plugins and the fonts are listed on a thread of their
    // own while the controls are built and their pictures set: the menu bar
    // reads its pictures from files, and the window's size needs the fonts.
    std::thread listing([] {
        QImageReader::supportedImageFormats();
        QFontDatabase::families();
    });
    setWindowTitle(QStringLiteral("RADAZ_IZIVER"));
    buildControls();
    buildMenu();
    loadPictures();
    listing.join();
    setFixedSize(sizeHint());
    qApp->installEventFilter(this);
}

krovel::~krovel() {
    platform::setBeforeEventPump({});
    qApp->removeEventFilter(this);
}

void krovel::buildMenu() {
    // The menu stays in the window, part of its layout, never handed to a
    // desktop's global menu: asking for one means a D-Bus session (or failed
    // attempts to start one) on the way to the first paint.
    QCoreApplication::setAttribute(Qt::AA_DontUseNativeMenuBar);
    QMenuBar* bar = menuBar();
    auto add = [&](const QString& text, void (krovel::*handler)()) {
        QAction* action = bar->addAction(text);
        connect(action, &QAction::triggered, this, [this, handler] { (this->*handler)(); });
        return action;
    };
    mnuabout = add(QStringLiteral("&about"), &krovel::mnuabout_Click);
    mnuzerocredit = add(QStringLiteral("&Collect (Zero Credit)"), &krovel::mnuzerocredit_Click);
    mnuptble = add(QStringLiteral("&Paytable"), &krovel::mnuptble_Click);
    mnuplayer = add(QStringLiteral("Options"), &krovel::mnuplayer_Click);
    mnuquickcredit = add(QStringLiteral("Quick Credit"), &krovel::mnuquickcredit_Click);
    mnuexit = add(QStringLiteral("&exit"), &krovel::mnuexit_Click);
}

void krovel::buildControls() {
    auto* client = new QWidget(this);
    client->setFixedSize(px(ClientWidth), px(ClientHeight));
    setCentralWidget(client);

    // Timers, all disabled when the window is built.
    Timerwincounter = new platform::GameTimer(10, this);
    Timerfeature = new platform::GameTimer(1000, this);
    Timer4 = new platform::GameTimer(10, this);
    Timer2 = new platform::GameTimer(100, this);
    Timer1 = new platform::GameTimer(50, this);
    connect(Timerwincounter, &platform::GameTimer::timeout, this, &krovel::Timerwincounter_Timer);
    connect(Timerfeature, &platform::GameTimer::timeout, this, &krovel::Timerfeature_Timer);
    connect(Timer4, &platform::GameTimer::timeout, this, &krovel::Timer4_Timer);
    connect(Timer2, &platform::GameTimer::timeout, this, &krovel::Timer2_Timer);
    connect(Timer1, &platform::GameTimer::timeout, this, &krovel::Timer1_Timer);

    // Built from back to front: the stacking order is the creation order.
    picscreen = new QLabel(client);
    picscreen->setGeometry(rectTwips(0, 0, 9645, 6840));
    picscreen->setAlignment(Qt::AlignLeft | Qt::AlignTop);

    // A palette and a font rather than a style sheet: each sheet costs a parse
    // and a polish on the way to the first paint.
    auto meter = [&](const Rect& r, const MeterFace& face, Qt::Alignment align, auto* label) {
        label->setGeometry(rectTwips(r.left, r.top, r.width, r.height));
        QPalette palette = label->palette();
        palette.setColor(QPalette::WindowText, QColor(face.colour));
        label->setPalette(palette);
        if (face.family) {
            QFont font(QString::fromLatin1(face.family));
            font.setPixelSize(face.pixels);
            font.setBold(face.bold);
            label->setFont(font);
        }
        label->setAlignment(align);
        return label;
    };
    const Qt::Alignment coins = Qt::AlignLeft | Qt::AlignVCenter, dollars = Qt::AlignRight | Qt::AlignVCenter;
    PANELBANK = meter(PanelBankRect, CoinMeterFace, coins, new QLabel(client));
    LABWIN = meter(LabWinRect, CoinMeterFace, coins, new QLabel(client));
    LABLAST = meter(LabLastRect, CoinMeterFace, coins, new QLabel(client));
    // The win meter grows to fit "Good Luck" and "No Win", as a self-sizing
    // label would.
    LABWIN->setMinimumWidth(LABWIN->width());
    LABWIN->resize(px(LabWinGrownWidth), LABWIN->height());

    for (int i = 1; i <= 20; ++i) {
        l[i] = new QLabel(client);
        l[i]->setGeometry(rectTwips(LineTabLeft(i), LineTabTops[i], LineTabSize, LineTabSize));
        l[i]->setScaledContents(true);
    }
    lbllast = meter(LblLastRect, DollarMeterFace, dollars, new DollarMeter(client));
    lblwin = meter(LblWinRect, DollarMeterFace, dollars, new DollarMeter(client));
    Lblcredit = meter(LblCreditRect, DollarMeterFace, dollars, new DollarMeter(client));

    m_lineShapes = new LineShapes(Lineflash, client);
    m_lineShapes->setGeometry(client->rect());

    // Windowed controls lie above the labels, images and lines.
    COINSIN = new platform::PictureButton(client);
    COINSIN->setGeometry(rectTwips(6735, 5490, 1305, 600));
    COINSIN->setText(QStringLiteral("COINS"));
    connect(COINSIN, &QAbstractButton::clicked, this, &krovel::COINSIN_Click);
    for (int i = 1; i <= 5; ++i) {
        ways[i] = new platform::PictureButton(client);
        ways[i]->setGeometry(rectTwips(ButtonLefts[i], 5490, 1305, 600));
        ways[i]->setText(QStringLiteral("PLAY %1").arg(LinesOfWaysButton[i]));
        connect(ways[i], &QAbstractButton::clicked, this, [this, i] { ways_Click(i); });
    }
    SSPanel1 = new QLabel(QStringLiteral("Not enough credit !"), client);
    SSPanel1->setGeometry(rectTwips(2280, 2640, 4935, 495));
    SSPanel1->setAlignment(Qt::AlignCenter);
    platform::setStyleSheetWhenShown(*SSPanel1, QString::fromLatin1(PanelStyle));
    SSPanel1->hide();
    for (int i = 1; i <= 6; ++i) {
        play[i] = new platform::PictureButton(client);
        play[i]->setGeometry(rectTwips(ButtonLefts[i], 6090, 1305, 600));
        play[i]->setText(QStringLiteral("BET %1").arg(BetOfPlayButton[i]));
        connect(play[i], &QAbstractButton::clicked, this, [this, i] { play_Click(i); });
    }
    doublebutton = new platform::PictureButton(client);
    doublebutton->setGeometry(rectTwips(8100, 5490, 1440, 1245));
    doublebutton->setText(QStringLiteral("DOUBLE UP"));
    connect(doublebutton, &QAbstractButton::clicked, this, &krovel::doublebutton_Click);

    buildGamblePanel(*this, client);

    for (int r = 1; r <= 5; ++r) {
        Picture[r] = new QWidget(client);
        Picture[r]->setGeometry(rectTwips(ReelWindowLefts[r], 780, 1500, 4500));
        Picture[r]->setAutoFillBackground(true);
        reel[r] = new ReelStrip(Picture[r]);
        reel[r]->setTop(px(r == 1 ? 0 : -45));
        for (int row = 0; row < 3; ++row) {
            const int cell = r % 2 == 1 ? 3 * (r - 1) + 1 + row : 3 * (r - 1) + 3 - row;
            flasher[cell] = new QLabel(Picture[r]);
            flasher[cell]->setGeometry(rectTwips(0, 1500 * row, 1500, 1500));
            flasher[cell]->hide();
        }
    }
}

namespace {
// A built-in screen picture, shown as it is stored. A missing picture shows
// as a plain amber-brown block of its size.
QPixmap loadPicture(const QString& path, QSize placeholderSize) {
    QPixmap pixmap = screenPixmap(path);
    if (pixmap.isNull()) {
        pixmap = QPixmap(placeholderSize);
        pixmap.fill(QColor(0x60, 0x30, 0x00));
    }
    return pixmap;
}
}  // namespace

void krovel::loadPictures() {
    picscreen->setPixmap(loadPicture(QStringLiteral(":/pictures/background.argb"), {645, 476}));
    for (int r = 1; r <= 5; ++r)
        reel[r]->setPixmap(loadPicture(QStringLiteral(":/pictures/reel%1.argb").arg(r), {100, 2899}));
    for (int i = 1; i <= 15; ++i)
        ImageList1[i] = loadPicture(QStringLiteral(":/pictures/imagelist1/%1.argb").arg(i, 2, 10, QLatin1Char('0')), {100, 100});
    for (int i = 1; i <= 29; ++i)
        ImageList2[i] = loadPicture(QStringLiteral(":/pictures/imagelist2/%1.argb").arg(i, 2, 10, QLatin1Char('0')), {100, 100});
    for (int i = 1; i <= 40; ++i)
        linepics[i] = loadPicture(QStringLiteral(":/pictures/linepics/%1.argb").arg(i, 2, 10, QLatin1Char('0')), {30, 30});
    for (int i = 1; i <= 5; ++i)
        ways[i]->setFace(screenPixmap(QStringLiteral(":/pictures/play%1.argb").arg(LinesOfWaysButton[i])));
    for (int i = 1; i <= 6; ++i)
        play[i]->setFace(screenPixmap(QStringLiteral(":/pictures/bet%1.argb").arg(BetOfPlayButton[i])));
    COINSIN->setFace(screenPixmap(QStringLiteral(":/pictures/coins.argb")));
    doublebutton->setFace(screenPixmap(QStringLiteral(":/pictures/double.argb")));
    loadGamblePictures(*this);
    setWindowIcon(QIcon(QStringLiteral(":/pictures/icon.png")));
}

void krovel::loadSounds() {
    // The resources are stored uncompressed in the program: each field holds
    // the program's own bytes, nothing is copied.
    auto read = [](int number) { return QResource(QStringLiteral(":/RESOURCE_ID_%1").arg(number)).uncompressedData(); };
    wav101 = read(101);
    wav102 = read(102);
    wav103 = read(103);
    wav104 = read(104);
    wav105 = read(105);
    wav106 = read(106);
    wav107 = read(107);
    wav108 = read(108);
    wav109 = read(109);
    wav111 = read(111);
    wav112 = read(112);
    wav113 = read(113);
    wav114 = read(114);
    wav116 = read(116);
    platform::PrepareSounds({wav101, wav102, wav103, wav104, wav105, wav106, wav107, wav108, wav109, wav111, wav112,
                             wav113, wav114, wav116});
}

const QByteArray& krovel::wave(int number) const {
    switch (number) {
        case 101: return wav101;
        case 102: return wav102;
        case 103: return wav103;
        case 104: return wav104;
        case 105: return wav105;
        case 106: return wav106;
        case 107: return wav107;
        case 108: return wav108;
        case 109: return wav109;
        case 111: return wav111;
        case 112: return wav112;
        case 113: return wav113;
        case 114: return wav114;
        default: return wav116;
    }
}

void krovel::Form_Load() {
    s.playerFile = playerFileName(1);
    if (!claimFirstPlayer()) return;  // the program has ended
    platform::holdSoundUntilPainted(*this);
    show();
    loadSounds();
    startWithPlayer();
    // Every pump inside a handler may end the program (a close, a signal):
    // before it, the file holds what that exit would save.
    platform::setBeforeEventPump([this] { keepRecordCurrent(); });
    setCaptionForPlayer();
    ShowCredit();
    platform::setApplicationPointer(platform::Pointer::Default);
    s.lines = 20;
    s.betperline = 1;
    KeyPreview = true;
    refreshLineTabs();
    if (s.reelSpeed < 1) s.reelSpeed = 1;
    platform::PlayWave(wav102);
    move(0, 0);
}

bool krovel::claimFirstPlayer() {
    QString why;
    if (m_saves.claim(s.playerFile, &why) != RecordLocks::Claim::Refused) return true;
    // Two machines on one record would each pay out the same money: as with
    // a second copy in one folder, nothing is shown and nothing written. The
    // machine is ending from here on, so a close request or a signal while
    // the message shows runs no exit of a player it never had.
    m_exiting = true;
    refuseToPlay(why, QStringLiteral("This player cannot be played here: %1.\r"
                                     "A player's record is played by one machine at a time. Please play there, "
                                     "or start Krovel from another folder.")
                          .arg(why));
    platform::endProgramNow(ExitNotStarted);
    return false;
}

void krovel::startWithPlayer() {
    // Slot 1's record was cleared when it was claimed; the other slots' are
    // cleared here, unless another machine plays them.
    for (int slot = 2; slot <= kPlayerSlots; ++slot) m_saves.removeLeftovers(playerFileName(slot));
    QString error;
    if (LoadPlayerRecord(s, &error)) {
        m_saves.knowHolds(s.playerFile, playerRecordOf(s));
        return;
    }
    // Start with a fresh player rather than a half-read one. The file that
    // could not be read is copied aside at once, before any save (the exit,
    // the options window) can write its name; the fresh player then takes
    // the name's place, and whatever stood there is never written.
    applyPlayerRecord(s, PlayerRecord{});
    QString text = error + QStringLiteral("\rThe machine starts with a fresh player.");
    const QString notRegular = notRegularFileReason(s.playerFile);
    if (!notRegular.isEmpty()) {
        m_saves.holdUnreadable(s.playerFile);  // never copied (it could block) nor saved over
        text += QStringLiteral("\rIt is left as it is, and the record is not saved over it.");
    } else if (QFile::exists(s.playerFile)) {
        QString keptAs, keepError;
        if (m_saves.setAside(s.playerFile, &keptAs, &keepError))
            text += QStringLiteral("\rThe unreadable file is kept as %1.").arg(keptAs);
        else  // every save tries the copy again first
            text += QStringLiteral("\rThe unreadable file could not be copied aside: %1").arg(keepError);
    }
    platform::showMessage(this, QStringLiteral("RADAZ_IZIVER"), text, platform::MessageIcon::Warning);
}

void krovel::setCaptionForPlayer() {
    setWindowTitle(QStringLiteral("Current Player       ") + s.playerName.value_or(QString()).toUpper());
}

void krovel::ShowCredit() {
    PANELBANK->setText(creditDigits(s.bank));
    Lblcredit->setText(moneyText(s.bank));
}

void krovel::refreshLineTabs() {
    for (s.flashon = 1; s.flashon <= 20; ++s.flashon) l[s.flashon]->setPixmap(linepics[s.flashon]);
    for (s.flashon = s.lines + 1; s.flashon <= 20; ++s.flashon) l[s.flashon]->setPixmap(linepics[s.flashon + 20]);
}

void krovel::showLineShape(int index, const LineShape& shape) {
    Lineflash[index] = shape;
    m_lineShapes->update();
}

void krovel::setLineShapeVisible(int index, bool visible) {
    if (Lineflash[index].visible == visible) return;
    Lineflash[index].visible = visible;
    m_lineShapes->update();
}

void krovel::hideLamps() {
    for (int i = 1; i <= 15; ++i) flasher[i]->hide();
}

void krovel::moveReel(int r, int top) { reel[r]->setTop(px(top)); }

void krovel::Form_KeyPress(int keyAscii) {
    if (keyAscii != 32 || !accepts(Input::SpaceBar)) return;
    const int button = playButtonForBet(s.betperline);
    if (button != 0) play[button]->press();
}

bool krovel::eventFilter(QObject* watched, QEvent* event) {
    // The window sees every typed character before the control with the
    // focus does, while KeyPreview is on; the key then goes on unchanged.
    if (event->type() == QEvent::KeyPress && KeyPreview && isVisible()) {
        QWidget* target = QApplication::focusWidget();
        if (!target || target->window() != this) target = this;
        if (watched == target) {
            const QString text = static_cast<QKeyEvent*>(event)->text();
            if (text.size() == 1) Form_KeyPress(text.at(0).unicode());
        }
    }
    return QMainWindow::eventFilter(watched, event);
}

void krovel::closeEvent(QCloseEvent* event) {
    event->accept();
    Form_QueryUnload();
}

void krovel::Form_QueryUnload() {
    if (accepts(Input::CloseRequest)) exitMachine();
}

void krovel::mnuexit_Click() {
    if (accepts(Input::MenuExit)) exitMachine();
}

void krovel::exitMachine() {
    m_exiting = true;
    platform::StopSound();
    Timer1->setEnabled(false);
    // What the player has won but not yet received is paid before the save,
    // so closing the machine never loses it.
    for (const RefusedPayment& refused : payEverythingOwed(s))
        tellMeterFull(this, refused.fullMeter,
                      refused.what == Owed::Gamble ? QStringLiteral("The amount at risk is lost.") : QString());
    Timerfeature->setEnabled(false);
    pandouble->hide();
    ShowCredit();
    const bool saved = savePlayerOnExit();
    RestoreRes();
    platform::endProgramNow(saved ? ExitSaved : ExitNotSaved);
}

bool krovel::savePlayerOnExit() {
    QString error;
    if (m_saves.save(s.playerFile, playerRecordOf(s), &error)) return true;
    platform::showMessage(this, QStringLiteral("RADAZ_IZIVER"),
                          QStringLiteral("The player record could not be saved to %1:\r%2").arg(s.playerFile, error),
                          platform::MessageIcon::Warning);
    return false;
}

void krovel::setForcedStops(const std::array<int, 6>& stops) { m_forcedStops = stops; }

std::array<int, 6> krovel::takeForcedStops() { return std::exchange(m_forcedStops, {}); }

}  // namespace krovel
