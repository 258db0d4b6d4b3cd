// Laying out text needs the application's font database.
#include <gtest/gtest.h>

#include <QGuiApplication>

int main(int argc, char** argv)
{
    // Offscreen unless told otherwise, also when CTest only lists the tests.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
