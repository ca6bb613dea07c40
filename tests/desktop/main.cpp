// Entry point of the desktop tests: an X server and the window manager named on the
// command line, started for this program alone, a session bus with the accessibility bus on
// it, a session manager of the tests' own, the program's application object on them, and a
// home folder that is never the user's own.
#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <iostream>
#include <memory>

#include "desktop/desktop_fixture.h"
#include "desktop/screen_reader.h"
#include "desktop/session_manager.h"
#include "desktop/x_session.h"
#include "shell/application.h"
#include "support/accessible_events.h"
#include "support/temp_home.h"

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    // Listing the tests needs no desktop.
    if (GTEST_FLAG_GET(list_tests)) return RUN_ALL_TESTS();
    if (argc != 2) {
        std::cerr << "usage: " << argv[0] << " [gtest options] "
                  << orv::desktop::kManagers.join(QLatin1Char('|')).toStdString() << std::endl;
        return 2;
    }
    QTemporaryDir home;
    orv::test::UseHome(home.path());
    qputenv("QT_QPA_PLATFORM", "xcb");
    std::unique_ptr<orv::desktop::XSession> session;
    try {
        session = std::make_unique<orv::desktop::XSession>(QString::fromLocal8Bit(argv[1]));
    } catch (const std::exception& e) {
        std::cerr << "No desktop to test on: " << e.what() << std::endl;
        return 1;
    }
    orv::desktop::DesktopTest::UseSession(*session);
    // On the session's display, before the application, which joins the bus as it starts.
    std::unique_ptr<orv::desktop::AccessibilityBus> bus;
    try {
        bus = std::make_unique<orv::desktop::AccessibilityBus>();
    } catch (const std::exception& e) {
        orv::desktop::ScreenReader::NoBus(e.what());
    }
    // After the window manager, which would join the session too; before the application,
    // which joins it as it is made.
    std::unique_ptr<orv::desktop::SessionManager> sessionManager;
    try {
        sessionManager = std::make_unique<orv::desktop::SessionManager>();
    } catch (const std::exception& e) {
        std::cerr << "No session manager to test with: " << e.what() << std::endl;
        return 1;
    }
    orv::desktop::DesktopTest::UseSessionManager(*sessionManager);
    // Ended before the session: the application leaves the X server first.
    orv::OrvalenApplication app(argc, argv);
    orv::SetApplicationIdentity();
    orv::test::AccessibleEventProbe::Install();
    return RUN_ALL_TESTS();
}
