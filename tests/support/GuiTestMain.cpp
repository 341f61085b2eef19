// Test main for suites that create real windows: headless, on a fixed
// 1024 x 768 screen without window frames, so geometry is exact.
#include <gtest/gtest.h>

#include <QApplication>

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" LORIKEET_TEST_DATA "/offscreen.json");
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
