// The About dialog, the way into developer mode, and the access code check.
#include "AppTestSupport.h"
#include "DeveloperCode.h"
#include "TfrmAbout.h"

#include <gtest/gtest.h>

#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QTest>

namespace {

// The code a collection maker gets when the options hold none of their own.
const char* const default_code = "maJ51413";

class AboutTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The dialog is shown, and the test waits until its window is exposed, so the key presses
        // and clicks that follow reach visible widgets; if the wait fails, the test stops here.
        about_ = std::make_unique<TfrmAbout>(prompts_, options_);
        about_->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(about_.get()));
    }

    void key_on_ok(Qt::Key key, Qt::KeyboardModifiers held)
    {
        QTest::keyClick(about_->findChild<QPushButton*>("OKButton"), key, held);
    }
    void click_picture() { QTest::mouseClick(about_->findChild<QLabel*>("ProgramIcon"), Qt::LeftButton); }
    // Arms with Ctrl+Alt+D, then queues the answer before the click, because the click on the
    // picture is what opens the prompt; assigning replaces any answer left from an earlier call.
    void enter_code(const char* code)
    {
        key_on_ok(Qt::Key_D, Qt::ControlModifier | Qt::AltModifier);
        prompts_.input_answers = {code};
        click_picture();
    }

    // Declared before about_, so both outlive the dialog they were given, since members are
    // destroyed in reverse order.
    FakePrompts prompts_;
    NameTaggedRecord options_;
    std::unique_ptr<TfrmAbout> about_;
};

TEST_F(AboutTest, DialogShowsTheProductAndClosesWithOk)
{
    EXPECT_EQ(about_->windowTitle(), "About");
    EXPECT_EQ(about_->size(), QSize(414, 228));
    EXPECT_EQ(about_->findChild<QLabel*>("ProductName")->text(), "Kitchenry   [TM]");
    QTest::mouseClick(about_->findChild<QPushButton*>("OKButton"), Qt::LeftButton);
    EXPECT_EQ(about_->result(), QDialog::Accepted);
}

TEST_F(AboutTest, PictureAsksOnlyWhenArmedByCtrlAlt)
{
    // Neither a click without arming nor Ctrl+D without Alt may open the prompt.
    click_picture();
    key_on_ok(Qt::Key_D, Qt::ControlModifier);
    click_picture();
    key_on_ok(Qt::Key_D, Qt::ControlModifier | Qt::AltModifier);
    EXPECT_TRUE(about_->developer_armed());
    // Any other key after arming takes the arming away again, as the empty input list after the
    // next click shows.
    key_on_ok(Qt::Key_E, Qt::NoModifier);
    click_picture();
    EXPECT_TRUE(prompts_.inputs.empty());

    key_on_ok(Qt::Key_D, Qt::ControlModifier | Qt::AltModifier);
    click_picture();
    ASSERT_EQ(prompts_.inputs.size(), 1u);
    EXPECT_EQ(prompts_.inputs[0].caption, "Developer Mode");
    EXPECT_EQ(prompts_.inputs[0].prompt, "Please enter in your developer code:");
    EXPECT_EQ(prompts_.inputs[0].initial, "Unknown");
    EXPECT_FALSE(about_->developer_armed()) << "each use of the picture disarms";
    // Without a new Ctrl+Alt+D, the second click asks nothing.
    click_picture();
    EXPECT_EQ(prompts_.inputs.size(), 1u);
}

TEST_F(AboutTest, WrongCodeSaysNothingAndTheRightOneGrantsDeveloperMode)
{
    // The wrong answers are the code with one letter in another case, its characters reversed, the
    // prompt's own initial text and an empty answer; none may show a message or close the dialog.
    for (const char* wrong : {"maj51413", "31415Jam", "Unknown", ""}) {
        enter_code(wrong);
        EXPECT_TRUE(prompts_.messages.empty()) << wrong;
        EXPECT_TRUE(about_->isVisible()) << wrong;
    }
    // The right code shows exactly one welcome message, hides the dialog and ends it with
    // developer_dialog_result rather than Accepted.
    enter_code(default_code);
    EXPECT_EQ(prompts_.messages, std::vector<std::string>({"Welcome to developer mode. Share and enjoy."}));
    EXPECT_FALSE(about_->isVisible());
    EXPECT_EQ(about_->result(), developer_dialog_result);
}

TEST_F(AboutTest, StoredCodeReplacesTheDefault)
{
    // The dialog already exists when the hash is stored, so this passes only if the options are
    // read when a code is checked; once a code is stored, the built-in one is refused.
    options_.set(developer_code_key, HashDeveloperCode("kitchen sink"));
    enter_code(default_code);
    EXPECT_TRUE(prompts_.messages.empty());
    enter_code("kitchen sink");
    EXPECT_EQ(about_->result(), developer_dialog_result);
}

TEST(DeveloperCode, SaltedHashesMatchOnlyTheirCode)
{
    // Two hashes of one code differ, yet both verify, so the check must take the salt from the
    // stored value instead of making its own.
    const zstring first = HashDeveloperCode("xyz");
    const zstring second = HashDeveloperCode("xyz");
    EXPECT_NE(first, second) << "each hash has its own salt";
    // Letters no hexadecimal digit uses, so the code cannot show by chance.
    EXPECT_EQ(first.str().find("xyz"), std::string::npos);
    EXPECT_TRUE(CodeMatchesHash("xyz", first));
    EXPECT_TRUE(CodeMatchesHash("xyz", second));
    EXPECT_FALSE(CodeMatchesHash("xyw", first));
    // A stored value that is empty, has no colon, or has nothing before or after its colon matches
    // no code.
    for (const char* damaged : {"", "no colon", ":deadbeef", "salt:"})
        EXPECT_FALSE(CodeMatchesHash("xyz", damaged)) << damaged;
}

TEST(DeveloperMenu, AppearsOnlyWhenTheAboutDialogGrantsIt)
{
    ProgramFolder folder;
    WindowDriver driver(folder);
    QAction* menu = driver.window().findChild<QMenu*>("mnuListDeveloper")->menuAction();
    // The fake's queued answer decides what the About dialog returns: ok leaves the Developer menu
    // hidden, developer shows it.
    driver.prompts.about_answers = {Prompts::DialogResult::ok};
    driver.trigger("actAbout");
    EXPECT_FALSE(menu->isVisible());
    driver.prompts.about_answers = {Prompts::DialogResult::developer};
    driver.trigger("actAbout");
    EXPECT_TRUE(menu->isVisible());
    // After closing, the options file is compared as a whole, so any entry written by the grant
    // would fail the check.
    driver.close();
    EXPECT_EQ(folder.read_options(), "4 5 HINTS1 16 COLORS1 2") << "developer mode is never stored";
}

}  // namespace
