#include "info/about_window.h"

#include <QCursor>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>

#include "info/application_title.h"
#include "info/mouse_down_label.h"
#include "info/window_font.h"
#include "info/window_placement.h"
#include "platform/shell.h"
#include "platform/twips.h"

namespace krovel {

namespace {
QPointer<aboutkrovel> current;

constexpr int clientWidth = 5730;
constexpr int outerHeight = 2805;

QFont labelFont(bool bold, bool underline) {
    QFont font = windowFont("MS Sans Serif", 9.75, bold);
    font.setUnderline(underline);
    return font;
}

void paintBlue(QLabel& label) {
    QPalette palette = label.palette();
    palette.setColor(QPalette::WindowText, Qt::blue);
    label.setPalette(palette);
}

// The pointing hand over the web address; the system's own hand until the picture is there.
QCursor pointingHand() {
    const QPixmap hand(":/pictures/hand.png");
    if (hand.isNull()) return QCursor(Qt::PointingHandCursor);
    return QCursor(hand, 13, 5);
}
// The program's icon at the size of an icon; nothing until the picture is there.
QPixmap iconPicture() {
    constexpr int iconSize = 32;
    const QPixmap icon(":/pictures/icon.png");
    if (icon.isNull() || icon.width() <= iconSize) return icon;
    return icon.scaled(iconSize, iconSize, Qt::KeepAspectRatio, Qt::SmoothTransformation);
}
}  // namespace

aboutkrovel::aboutkrovel(QWidget& mainWindow) : QDialog(nullptr), m_mainWindow(&mainWindow) {
    using platform::rectTwips;
    setAttribute(Qt::WA_DeleteOnClose);
    setObjectName("aboutkrovel");
    setFixedWidth(platform::px(clientWidth));
    setFont(windowFont("MS Sans Serif", 8.25));

    cmdOK = new QPushButton("OK", this);  // created first: first in the tab order
    cmdOK->setObjectName("cmdOK");
    cmdOK->setGeometry(rectTwips(1440, 2040, 1260, 345));
    cmdOK->setDefault(true);
    // Enter presses the default button; Escape rejects the dialog: both close it.
    connect(cmdOK, &QPushButton::clicked, this, &QDialog::accept);

    cmdSysInfo = new QPushButton("&System Info...", this);
    cmdSysInfo->setObjectName("cmdSysInfo");
    cmdSysInfo->setGeometry(rectTwips(120, 2040, 1245, 345));
    cmdSysInfo->setAutoDefault(false);
    connect(cmdSysInfo, &QPushButton::clicked, this, [this] { cmdSysInfo_Click(); });

    picIcon = new QLabel(this);
    picIcon->setObjectName("picIcon");
    picIcon->setGeometry(rectTwips(240, 240, 510, 510));
    picIcon->setAlignment(Qt::AlignCenter);
    picIcon->setPixmap(iconPicture());

    lblTitle = new QLabel(QStringLiteral("<b style=\"font-size: 12pt\">%1</b><br>Version 1.0")
                              .arg(QString::fromLatin1(ApplicationTitle)),
                          this);
    lblTitle->setObjectName("lblTitle");
    lblTitle->setGeometry(rectTwips(840, 120, 3885, 945));
    lblTitle->setAlignment(Qt::AlignLeft | Qt::AlignTop);

    lblDescription = new QLabel(Description, this);
    lblDescription->setObjectName("lblDescription");
    lblDescription->setGeometry(rectTwips(120, 960, 5535, 450));
    lblDescription->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    lblDescription->setWordWrap(true);

    Label2 = new QLabel("See More Slots At :-", this);
    Label2->setObjectName("Label2");
    Label2->setGeometry(rectTwips(120, 1440, 2175, 375));
    Label2->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    Label2->setFont(labelFont(true, false));
    paintBlue(*Label2);

    Label3 = new MouseDownLabel(WebAddress, this);
    Label3->setObjectName("Label3");
    Label3->setGeometry(rectTwips(2280, 1440, 3375, 255));
    Label3->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    Label3->setFont(labelFont(false, true));
    paintBlue(*Label3);
    Label3->setCursor(pointingHand());
    Label3->onMouseDown = [this](Qt::MouseButton button) { Label3_MouseDown(button); };

    // Every way of closing ends here, after the window has been closed.
    connect(this, &QDialog::finished, this, [this] {
        current = nullptr;  // unloaded: the next opening loads a fresh window
        if (m_mainWindow) m_mainWindow->show();
    });

    Form_Load();
}

void aboutkrovel::Form_Load() { setWindowTitle("About " + QString::fromLatin1(ApplicationTitle)); }

aboutkrovel* aboutkrovel::open(QWidget& mainWindow) {
    if (!current) current = new aboutkrovel(mainWindow);
    current->lblDescription->setVisible(true);
    current->lblTitle->setVisible(true);
    current->setOuterHeight(outerHeight);
    mainWindow.hide();
    current->show();
    current->centreform(*current);
    return current;
}

aboutkrovel* aboutkrovel::loaded() { return current; }

void aboutkrovel::centreform(QWidget& window) {
    if (m_mainWindow) placeAtTopLeftWhenNormal(window, *m_mainWindow);
}

// The height includes the title bar and borders as far as the platform
// knows them once the window exists: without a window manager the whole
// height is client area.
void aboutkrovel::setOuterHeight(int twips) {
    winId();  // creates the platform window, which knows its frame
    const int frame = frameGeometry().height() - height();
    setFixedHeight(platform::px(twips) - frame);
}

void aboutkrovel::cmdSysInfo_Click() { StartSysInfo(); }

void aboutkrovel::Label3_MouseDown(Qt::MouseButton button) {
    if (button != Qt::LeftButton) return;
    platform::openAddress(WebAddress);  // a failure shows nothing
}

}  // namespace krovel
