// The message box: the mapping of kinds, buttons, defaults and results, and
// the real Qt box driven headless.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDialogButtonBox>
#include <QMessageBox>
#include <QProxyStyle>
#include <QPushButton>
#include <QStyleFactory>
#include <QTest>
#include <algorithm>
#include <functional>

#include "platform/MessageBoxLayout.h"
#include "platform/linux/LinuxServices.h"
#include "tests/support/WhenModal.h"

namespace {

using namespace platform;

// Returns the captions that boxButtons gives for a set of flags, in the order they are laid out.
std::vector<std::string> labels(int buttons) {
    std::vector<std::string> out;
    for (const auto& b : boxButtons(buttons)) out.push_back(b.label);
    return out;
}

TEST(MessageBoxLayout, ButtonsInTheirFixedOrderWithTheirResults) {
    using L = std::vector<std::string>;
    EXPECT_EQ(labels(BtnOK), (L{"OK"}));
    EXPECT_EQ(labels(BtnYes | BtnNo | BtnCancel), (L{"&Yes", "&No", "Cancel"}));
    EXPECT_EQ(labels(BtnCancel | BtnYes), (L{"&Yes", "Cancel"}));
    // 2047 sets the eleven low bits and yields all eleven buttons in their fixed order, and an
    // empty set still gets OK.
    EXPECT_EQ(labels(2047), (L{"&Yes", "&No", "OK", "Cancel", "&Abort", "&Retry", "&Ignore", "&All",
                               "N&o to All", "Yes to &All", "&Help"}));
    EXPECT_EQ(labels(0), (L{"OK"}));  // a box must be closable

    std::vector<int> results;
    // With Help masked off, the results in layout order are Yes 6, No 7, OK 1, Cancel 2, Abort 3,
    // Retry 4, Ignore 5, All 8, No to All 9 and Yes to All 10.
    for (const auto& b : boxButtons(2047 & ~BtnHelp)) results.push_back(b.result);
    EXPECT_EQ(results, (std::vector<int>{6, 7, 1, 2, 3, 4, 5, 8, 9, 10}));
}

TEST(MessageBoxLayout, CaptionsDefaultsAndEscape) {
    const char* standard[] = {"Warning", "Error", "Information", "Confirm", ""};
    // Kinds 0 to 3 give the standard captions and kind 4 gives none, and a caption set on the
    // request overrides any kind.
    for (int kind = 0; kind <= 4; ++kind) {
        MessageRequest r;
        r.kind = kind;
        EXPECT_EQ(boxCaption(r), standard[kind]);
        r.caption = "Autorun";
        EXPECT_EQ(boxCaption(r), "Autorun");
    }
    MessageRequest r;
    // The requested index is used when it is below the button count (2 of 3); otherwise, as with 3
    // of 3 or when none is set, the first button is the default.
    EXPECT_EQ(boxDefaultIndex(r, 3), 0);
    r.defaultButton = 2;
    EXPECT_EQ(boxDefaultIndex(r, 3), 2);
    r.defaultButton = 3;
    EXPECT_EQ(boxDefaultIndex(r, 3), 0);

    // In these cases Escape answers Cancel when it is present, else No, else OK.
    EXPECT_EQ(boxEscapeResult(BtnYes | BtnNo | BtnCancel), ResCancel);
    EXPECT_EQ(boxEscapeResult(BtnYes | BtnNo), ResNo);
    EXPECT_EQ(boxEscapeResult(BtnOK), ResOK);
    // A lone CR and a CRLF pair each become a single LF.
    EXPECT_EQ(boxText("one\rtwo\r\nthree"), "one\ntwo\nthree");
}

void whenBoxShows(std::function<void(QMessageBox*)> act) {
    testsupport::whenModalShows<QMessageBox>(std::move(act));
}

// The box's push buttons from left to right, as the user sees them.
std::vector<QPushButton*> pushButtonsOnScreen(QMessageBox* box) {
    // Only visible buttons are kept, and they are sorted by x position mapped into the box, so the
    // order is the one on screen, not the order of creation or layout.
    std::vector<QPushButton*> pushes;
    for (auto* b : box->findChildren<QPushButton*>())
        if (b->isVisible()) pushes.push_back(b);
    std::sort(pushes.begin(), pushes.end(), [box](QPushButton* a, QPushButton* b) {
        return a->mapTo(box, QPoint()).x() < b->mapTo(box, QPoint()).x();
    });
    return pushes;
}

// Each test shows real Qt boxes through the MessageBoxes of a fresh LinuxServices.
class RealMessageBox : public ::testing::Test {
protected:
    LinuxServices m_linux;
    MessageBoxes& messages() { return *m_linux.all().messages; }
};

TEST_F(RealMessageBox, QuestionShowsItsButtonsInOrderAndAnswersTheClickedOne) {
    MessageRequest r;
    r.text = "Save changes?\rThe menu was changed.";
    r.kind = MsgConfirmation;
    r.buttons = BtnYes | BtnNo | BtnCancel;
    r.caption = "Lorikeet menu editor";
    QString title, text;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    std::vector<std::string> seen;
    QString defaultLabel;
    whenBoxShows([&](QMessageBox* box) {
        title = box->windowTitle();
        text = box->text();
        icon = box->icon();
        auto pushes = pushButtonsOnScreen(box);
        for (auto* b : pushes) seen.push_back(b->text().toStdString());
        if (box->defaultButton()) defaultLabel = box->defaultButton()->text();
        // The second button on screen must be No, and clicking it must make show return ResNo.
        QTest::mouseClick(pushes.at(1), Qt::LeftButton);
    });
    EXPECT_EQ(messages().show(r), ResNo);
    EXPECT_EQ(title, "Lorikeet menu editor");
    EXPECT_EQ(text, "Save changes?\nThe menu was changed.");
    EXPECT_EQ(icon, QMessageBox::Question);
    EXPECT_EQ(seen, (std::vector<std::string>{"&Yes", "&No", "Cancel"}));
    // With no defaultButton set, the first button, Yes, is the default.
    EXPECT_EQ(defaultLabel, "&Yes");
}

TEST_F(RealMessageBox, KindsIconsDefaultButtonAndEscape) {
    struct Case {
        int kind;
        QMessageBox::Icon icon;
        QString caption;
    };
    const Case cases[] = {
        {MsgWarning, QMessageBox::Warning, "Warning"},
        {MsgError, QMessageBox::Critical, "Error"},
        {MsgInformation, QMessageBox::Information, "Information"},
        {MsgCustom, QMessageBox::NoIcon, ""},
    };
    for (const auto& c : cases) {
        MessageRequest r;
        r.text = "Notice";
        r.kind = c.kind;
        r.buttons = BtnOK;
        QMessageBox::Icon icon{};
        QString caption;
        whenBoxShows([&](QMessageBox* box) {
            icon = box->icon();
            caption = box->windowTitle();
            QTest::mouseClick(pushButtonsOnScreen(box).at(0), Qt::LeftButton);
        });
        EXPECT_EQ(messages().show(r), ResOK);
        EXPECT_EQ(icon, c.icon);
        EXPECT_EQ(caption, c.caption);
    }

    // The third push button made default; Escape answers Cancel.
    MessageRequest r;
    r.kind = MsgConfirmation;
    r.buttons = BtnYes | BtnNo | BtnCancel;
    // defaultButton is a zero-based index into the laid-out buttons, so 2 picks Cancel.
    r.defaultButton = 2;
    QString defaultLabel;
    whenBoxShows([&](QMessageBox* box) {
        defaultLabel = box->defaultButton() ? box->defaultButton()->text() : QString();
        QTest::keyClick(box, Qt::Key_Escape);
    });
    EXPECT_EQ(messages().show(r), ResCancel);
    EXPECT_EQ(defaultLabel, "Cancel");
}

// A box belongs to the active window; when that window is freed while the
// box waits (a splash closing by its timer), the box goes with it unanswered,
// and nothing is freed twice.
TEST_F(RealMessageBox, AWindowFreedUnderItsBoxLeavesItUnanswered) {
    // The splash is made the active window so that the box takes it as parent. It is then deleted
    // inside the callback while the box is modal.
    auto* splash = new QWidget(nullptr, Qt::Window);
    splash->show();
    splash->activateWindow();
    QApplication::processEvents();
    ASSERT_EQ(QApplication::activeWindow(), splash);
    MessageRequest r;
    r.text = "Two frames could not be found.";
    r.kind = MsgConfirmation;
    r.buttons = BtnYes | BtnNo | BtnCancel;
    bool owned = false;
    whenBoxShows([&](QMessageBox* box) {
        owned = box->parentWidget() == splash;
        delete splash;
    });
    // A box closed with its parent answers Cancel, the same answer Escape gives for these buttons.
    EXPECT_EQ(messages().show(r), ResCancel);
    EXPECT_TRUE(owned);
}

// Desktops lay dialog buttons out by role (GNOME puts the accepting button
// last); the box must keep the programs' fixed order on every desktop.
class GnomeButtonLayout : public QProxyStyle {
public:
    int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                  QStyleHintReturn* ret) const override {
        if (hint == SH_DialogButtonLayout) return QDialogButtonBox::GnomeLayout;
        return QProxyStyle::styleHint(hint, option, widget, ret);
    }
};

TEST_F(RealMessageBox, ButtonOrderHoldsUnderAnyDesktopLayout) {
    const QString previous = QApplication::style()->name();
    // A null base style makes the proxy wrap a default style. QApplication::setStyle takes
    // ownership of the proxy, so it is never deleted here.
    auto* gnome = new GnomeButtonLayout;
    gnome->setBaseStyle(nullptr);
    QApplication::setStyle(gnome);
    MessageRequest r;
    r.kind = MsgConfirmation;
    r.buttons = BtnYes | BtnNo | BtnCancel | BtnRetry;
    std::vector<std::string> seen;
    whenBoxShows([&](QMessageBox* box) {
        auto pushes = pushButtonsOnScreen(box);
        for (auto* b : pushes) seen.push_back(b->text().toStdString());
        // The fourth button on screen must be Retry under this layout, and the answer follows the
        // button clicked, not its role.
        QTest::mouseClick(pushes.at(3), Qt::LeftButton);
    });
    int result = messages().show(r);
    // The previous style is recreated by name, which replaces the proxy before the checks run.
    QApplication::setStyle(QStyleFactory::create(previous));
    EXPECT_EQ(seen, (std::vector<std::string>{"&Yes", "&No", "Cancel", "&Retry"}));
    EXPECT_EQ(result, ResRetry);
}

}  // namespace
