// The main window on a camera served by ser2net: online over RFC 2217, offline at once with one
// message naming the URL when ser2net goes away, and online again by itself when it is back.

#include "gui/AppFixture.h"
#include "support/Ser2NetServer.h"

namespace cam::test {
namespace {

TEST(AppSer2Net, GoesOfflineWhenSer2NetStopsAndReconnectsWhenItIsBack) {
    if (Ser2NetServer::Program().empty())
        GTEST_SKIP() << "ser2net is not installed (apt-get install ser2net; make test does)";
    AppFixture app("color8k");
    Ser2NetServer ser2net(app.server->SlavePath());
    ASSERT_TRUE(ser2net.Start()) << ser2net.Error();
    ASSERT_TRUE(ser2net.WaitDeviceReleased());
    app.session->MapComPort(1, ser2net.TelnetUrl());
    app.ShowAndConnect();
    ASSERT_TRUE(app.dialog->strip()->IsOnline());
    app.fake.messages.clear();

    ser2net.Kill();
    EXPECT_TRUE(QTest::qWaitFor([&] { return !app.dialog->strip()->IsOnline(); }, 1000));
    QTest::qWait(600);  // more line watch ticks: still one message, no reconnect
    const std::string lost = std::string(kLostLine) + ser2net.TelnetUrl() + ")";
    EXPECT_EQ(CountStartingWith(app.MessageTexts(), lost), 1);
    EXPECT_FALSE(app.dialog->strip()->IsOnline());

    const int reads = app.camera().ReadCount();
    ASSERT_TRUE(ser2net.Start()) << ser2net.Error();
    EXPECT_TRUE(QTest::qWaitFor([&] { return app.dialog->strip()->IsOnline(); }, 5000));
    EXPECT_TRUE(QTest::qWaitFor([&] { return app.camera().ReadCount() > reads + 50; }, 5000))
        << "identified and read in full, not just opened";
    EXPECT_EQ(CountStartingWith(app.MessageTexts(), kLostLine), 1);
}

}  // namespace
}  // namespace cam::test
