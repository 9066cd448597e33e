#include <gtest/gtest.h>

#include <QGuiApplication>
#include <cstdlib>

#include "platform/gdi/application.h"

TEST(GdiApplication, MadeOnceOnTheAskedPlatform) {
    ASSERT_TRUE(gdi::EnsureApplication());
    QCoreApplication* first = QCoreApplication::instance();
    ASSERT_TRUE(first);
    ASSERT_TRUE(gdi::EnsureApplication());
    EXPECT_EQ(QCoreApplication::instance(), first);
    const char* asked = std::getenv("QT_QPA_PLATFORM");
    EXPECT_EQ(QGuiApplication::platformName().toStdString(), asked ? asked : "xcb");
    EXPECT_EQ(std::getenv("QT_QPA_PLATFORM"), asked) << "the environment is left as it was";
}
