// Each Alt+letter of a window belongs to one control among those shown
// together: a letter given twice only moves the focus between them.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QMenuBar>
#include <map>
#include <set>

#include "editor/wizards/Unit2.h"
#include "editor/wizards/frmbtnwiz.h"
#include "editor/wizards/frmexewiz.h"
#include "tests/editor/ButtonEditingFixture.h"

namespace {

// The letter after a single "&", lower case; 0 for none.
QChar mnemonicOf(const QString& text) {
    for (qsizetype i = 0; i + 1 < text.size(); ++i) {
        if (text[i] != '&') continue;
        if (text[i + 1] == '&') {
            ++i;
            continue;
        }
        return text[i + 1].toLower();
    }
    return QChar();
}

QString textOf(QWidget* w) {
    if (auto* button = qobject_cast<QAbstractButton*>(w)) return button->text();
    if (auto* box = qobject_cast<QGroupBox*>(w)) return box->title();
    if (auto* label = qobject_cast<QLabel*>(w)) return label->buddy() ? label->text() : QString();
    return {};
}

// "x: A, B" for each letter that more than one shown control holds.
std::vector<std::string> clashesAsShown(QWidget* window) {
    std::map<QChar, std::vector<QString>> holders;
    for (QWidget* w : window->findChildren<QWidget*>()) {
        if (!w->isVisibleTo(window)) continue;
        const QString text = textOf(w);
        if (const QChar c = mnemonicOf(text); !c.isNull()) holders[c].push_back(text);
    }
    if (auto* bar = window->findChild<QMenuBar*>())
        for (QAction* a : bar->actions())
            if (const QChar c = mnemonicOf(a->text()); !c.isNull()) holders[c].push_back(a->text());
    std::vector<std::string> out;
    for (const auto& [c, texts] : holders) {
        if (texts.size() < 2) continue;
        std::string line = QString(c).toStdString() + ":";
        for (const QString& t : texts) line += " \"" + t.toStdString() + "\"";
        out.push_back(line);
    }
    return out;
}

// The clashes of every page: the window's hidden containers are its pages
// (a wizard's steps), each shown in turn with the rest hidden.
std::vector<std::string> clashesOnEveryPage(QWidget* window) {
    std::vector<QWidget*> pages;
    for (QWidget* w : window->findChildren<QWidget*>())
        if (w->isHidden() && !qobject_cast<QAbstractButton*>(w) && !w->findChildren<QWidget*>().isEmpty() &&
            w->parentWidget() && w->parentWidget()->isVisibleTo(window))
            pages.push_back(w);
    std::vector<std::string> out;
    if (pages.empty()) return clashesAsShown(window);
    for (QWidget* page : pages) {
        for (QWidget* other : pages) other->setVisible(other == page);
        for (const std::string& clash : clashesAsShown(window))
            out.push_back(page->objectName().toStdString() + " " + clash);
    }
    return out;
}

// The main window as start-up leaves it, with its palettes.
using Mnemonics = ButtonEditingFixture;

TEST_F(Mnemonics, NoWindowGivesALetterTwice) {
    EXPECT_EQ(clashesAsShown(window.get()), std::vector<std::string>{}) << "the main window";
    editor::TForm2 menuWizard(session, window.get());
    EXPECT_EQ(clashesOnEveryPage(&menuWizard), std::vector<std::string>{}) << "the Menu Wizard";
    editor::TfrmEXEWizCls autorunWizard(window->document());
    EXPECT_EQ(clashesOnEveryPage(&autorunWizard), std::vector<std::string>{}) << "the autorun wizard";
    editor::TfrmBtnWizCls commandWizard(window->document(), window.get());
    EXPECT_EQ(clashesOnEveryPage(&commandWizard), std::vector<std::string>{}) << "the Button Command wizard";
}

}  // namespace
