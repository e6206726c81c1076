// Real-window test programs: each runs on a virtual X server of its own,
// through Qt's xcb platform, so what the tests read back is what X holds.
#include "TestEnvironment.h"
#include "e2e/XServer.h"

#include <QApplication>
#include <gtest/gtest.h>

// Shown windows make Qt open a D-Bus connection whose buffer lives as long
// as the process; the leak checker knows it by its library only with full
// stack traces.
extern "C" const char* __asan_default_options()
{
    return "fast_unwind_on_malloc=0";
}

int main(int argc, char** argv)
{
    testing::InitGoogleTest(&argc, argv);
    // Test discovery only lists the tests; it needs no X server.
    if (GTEST_FLAG_GET(list_tests))
        return RUN_ALL_TESTS();
    PrepareTestEnvironment();
    XServer server;
    qputenv("DISPLAY", server.Display().toLatin1());
    qputenv("QT_QPA_PLATFORM", "xcb");
    QApplication app(argc, argv);
    return RUN_ALL_TESTS();
}
