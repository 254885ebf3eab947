#include "platform/screen_mode.h"

#include <optional>

// Xlib's macros (None, Bool, Status...) clash with Qt names: include it last.
#include <X11/Xlib.h>
#include <X11/extensions/Xrandr.h>

namespace platform {

namespace {

struct ScreenMode {
    int width = 0;
    int height = 0;
    short rate = 0;
    Rotation rotation = RR_Rotate_0;
};

// The mode before our first switch.
std::optional<ScreenMode>& configuredMode() {
    static std::optional<ScreenMode> mode;
    return mode;
}

// A refused request raises an X error; Xlib's default handler would end the
// program. Errors are ignored while a connection of ours is open.
int ignoreXError(Display*, XErrorEvent*) { return 0; }

// One X connection with its RandR configuration, open for one call only, so
// that nothing is cached between calls.
class RandrConnection {
public:
    RandrConnection() {
        display_ = XOpenDisplay(nullptr);
        if (!display_) return;
        previousHandler_ = XSetErrorHandler(ignoreXError);
        int eventBase = 0, errorBase = 0;
        root_ = DefaultRootWindow(display_);
        if (XRRQueryExtension(display_, &eventBase, &errorBase)) config_ = XRRGetScreenInfo(display_, root_);
    }
    ~RandrConnection() {
        if (config_) XRRFreeScreenConfigInfo(config_);
        if (!display_) return;
        XSync(display_, False);
        XSetErrorHandler(previousHandler_);
        XCloseDisplay(display_);
    }
    RandrConnection(const RandrConnection&) = delete;
    RandrConnection& operator=(const RandrConnection&) = delete;

    bool connected() const { return display_ != nullptr; }
    bool hasRandr() const { return config_ != nullptr; }

    ScreenMode current() const {
        ScreenMode mode;
        int count = 0;
        const XRRScreenSize* sizes = XRRConfigSizes(config_, &count);
        const int index = XRRConfigCurrentConfiguration(config_, &mode.rotation);
        if (index >= 0 && index < count) {
            mode.width = sizes[index].width;
            mode.height = sizes[index].height;
        }
        mode.rate = XRRConfigCurrentRate(config_);
        return mode;
    }

    // Asks for the mode; a rate of 0 lets the server choose.
    bool set(const ScreenMode& mode) {
        int count = 0;
        const XRRScreenSize* sizes = XRRConfigSizes(config_, &count);
        for (int index = 0; index < count; ++index) {
            if (sizes[index].width != mode.width || sizes[index].height != mode.height) continue;
            const Status status =
                mode.rate > 0
                    ? XRRSetScreenConfigAndRate(display_, config_, root_, index, mode.rotation, mode.rate, CurrentTime)
                    : XRRSetScreenConfig(display_, config_, root_, index, mode.rotation, CurrentTime);
            XSync(display_, False);
            return status == RRSetConfigSuccess;
        }
        return false;
    }

    // The root window's size, asked of the server (Xlib's cached screen size
    // does not follow a mode change).
    QSize rootSize() const {
        Window root = 0;
        int x = 0, y = 0;
        unsigned width = 0, height = 0, border = 0, depth = 0;
        if (!XGetGeometry(display_, root_, &root, &x, &y, &width, &height, &border, &depth)) return QSize();
        return QSize(static_cast<int>(width), static_cast<int>(height));
    }

private:
    Display* display_ = nullptr;
    Window root_ = 0;
    XRRScreenConfiguration* config_ = nullptr;
    XErrorHandler previousHandler_ = nullptr;
};

}  // namespace

bool changeScreenMode(int width, int height) {
    RandrConnection connection;
    if (!connection.hasRandr()) return false;
    const ScreenMode now = connection.current();
    if (!configuredMode()) configuredMode() = now;
    if (!connection.set({width, height, 0, now.rotation})) return false;
    return connection.rootSize() == QSize(width, height);
}

void restoreScreenMode() {
    if (!configuredMode()) return;
    RandrConnection connection;
    if (!connection.hasRandr()) return;
    const ScreenMode now = connection.current();
    const ScreenMode& configured = *configuredMode();
    if (now.width == configured.width && now.height == configured.height && now.rate == configured.rate) return;
    connection.set(configured);
}

QSize currentScreenSize() {
    RandrConnection connection;
    if (!connection.connected()) return QSize();
    return connection.rootSize();
}

}  // namespace platform
