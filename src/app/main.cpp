// Process entry: the main window, then the About dialog, then the message loop.
#include "DesktopShell.h"
#include "ProcessPrintDriverRunner.h"
#include "ProgramWindow.h"
#include "QtPrompts.h"
#include "TfrmAbout.h"
#include "TfrmCookbookDlg.h"
#include "TfrmEncodeToDatabaseDlg.h"

#include <QApplication>
#include <QMessageBox>

#include <cstdio>
#include <cstdlib>
#include <exception>

namespace {

// Without a display Qt aborts with a terse message; say what to do instead.
bool display_available()
{
    // Any one of these variables set to a non-empty value counts as a display; QT_QPA_PLATFORM
    // covers platforms, such as offscreen, that need neither.
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"}) {
        const char* value = std::getenv(name);
        if (value && *value)
            return true;
    }
    return false;
}

int run(QApplication& app)
{
    // The prompts, shell and print runner are declared before the program window, so they are
    // destroyed after it and outlive the references it holds.
    QtPrompts prompts;
    DesktopShell shell;
    ProcessPrintDriverRunner print_runner;
    const zstring program_dir(QCoreApplication::applicationDirPath().toLocal8Bit().toStdString());

    // What killed saves left behind goes before anything is read.
    RemoveSaveLeftovers(program_dir);
    ProgramWindow program(prompts, shell, print_runner, program_dir);
    TfrmMain& frmMain = program.window;
    // The dialogs get their parent and are handed to the prompts only after the window exists. All
    // of them are locals that live until the message loop returns.
    prompts.set_parent(&frmMain);
    TfrmAbout frmAbout(prompts, program.options.options());
    prompts.set_about_dialog(&frmAbout);
    TfrmEncodeToDatabaseDlg frmEncodeToDatabaseDlg(&frmMain);
    TfrmCookbookDlg frmCookbookDlg(&frmMain);
    prompts.set_cookbook_dialog(&frmCookbookDlg);
    prompts.set_new_book_dialog(&frmEncodeToDatabaseDlg);
    frmMain.show();
    return app.exec();
}

}  // namespace

int main(int argc, char** argv)
{
    // The check runs before QApplication is made, because making it without a display would abort.
    if (!display_available()) {
        std::fprintf(stderr,
                     "kitchenry: no display found (DISPLAY and WAYLAND_DISPLAY are not set).\n"
                     "Run it on a desktop, or under a virtual display:\n"
                     "    xvfb-run -a %s\n",
                     argv[0]);
        return 1;
    }
    QApplication app(argc, argv);
    QApplication::setApplicationName("Kitchenry");
    try {
        return run(app);
    } catch (const std::exception& error) {
        // An exception that escapes the window's setup or loop is shown in a box titled with the
        // application name; an exception of unknown type shows an empty message.
        QMessageBox::critical(nullptr, QApplication::applicationName(), QString::fromLocal8Bit(error.what()));
    } catch (...) {
        QMessageBox::critical(nullptr, QApplication::applicationName(), QString());
    }
    return 0;
}
