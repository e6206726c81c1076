// The real-window test environment itself: a private X server, and openbox
// on demand.
#include "e2e/XServer.h"

#include <QGuiApplication>
#include <gtest/gtest.h>

// Xlib's macros (None, Bool, ...) clash with other headers: include it last.
#include <X11/Xlib.h>

TEST(XServer, TestsRunOnAPrivateDisplayThroughXcb)
{
    EXPECT_EQ(QGuiApplication::platformName(), "xcb");
    Display* display = XOpenDisplay(nullptr);
    ASSERT_NE(display, nullptr);
    EXPECT_EQ(DisplayWidth(display, 0), 1280);
    XCloseDisplay(display);
}

TEST(XServer, WindowManagerComesAndGoes)
{
    // Selecting SubstructureRedirect on the root fails while a window manager holds it.
    auto redirectTaken = [] {
        Display* display = XOpenDisplay(nullptr);
        static bool failed;
        failed = false;
        auto old = XSetErrorHandler([](Display*, XErrorEvent*) {
            failed = true;
            return 0;
        });
        XSelectInput(display, DefaultRootWindow(display), SubstructureRedirectMask);
        XSync(display, False);
        XSetErrorHandler(old);
        XCloseDisplay(display);
        return failed;
    };
    {
        WindowManager wm;
        EXPECT_TRUE(redirectTaken());
    }
    EXPECT_FALSE(redirectTaken());
}

TEST(XServer, AWindowManagerTakingOverIsWaitedForUntilItHasTheScreen)
{
    // The window the running window manager announces itself by.
    auto announced = [] {
        Display* display = XOpenDisplay(nullptr);
        const Atom check = XInternAtom(display, "_NET_SUPPORTING_WM_CHECK", False);
        Atom type;
        int format;
        unsigned long count, after;
        unsigned char* data = nullptr;
        Window window = None;
        if (XGetWindowProperty(display, DefaultRootWindow(display), check, 0, 1, False, AnyPropertyType, &type,
                               &format, &count, &after, &data) == Success && data) {
            if (count == 1)
                window = *reinterpret_cast<Window*>(data);
            XFree(data);
        }
        XCloseDisplay(display);
        return window;
    };
    WindowManager first;
    const Window before = announced();
    ASSERT_NE(before, static_cast<Window>(None));
    WindowManager second(WindowManager::Replacing);
    const Window after = announced();
    EXPECT_NE(after, static_cast<Window>(None));
    EXPECT_NE(after, before);
}
