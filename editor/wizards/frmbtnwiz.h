// The Button Command wizard, TfrmBtnWizCls: asks what a button should do and
// writes the command, argument and menu flags into the document's current
// button, then announces it, so the button palettes show them.
#pragma once

#include <QDialog>
#include <array>
#include <functional>

#include "editor/wizards/WizardLogic.h"

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;

namespace model {
struct TMenuButton;
}

namespace editor {

class EditorDocument;

class TfrmBtnWizCls : public QDialog {
    Q_OBJECT
public:
    // The disc's files are looked for in the document's menu folder.
    explicit TfrmBtnWizCls(EditorDocument& document, QWidget* parent = nullptr);
    ~TfrmBtnWizCls() override;

    int step() const { return m_step; }
    wizards::ButtonAction action() const { return m_action; }

    void Option1_Click(QObject* option);
    void Command2_Click(QObject* button);  // Back and Next
    void Button1Click();                   // Browse...
    void Command1_Click();                 // Cancel

private:
    void Form_Load();
    void showPage(wizards::CommandPage page);
    // Enter is Next only while the page shown is filled in.
    void updateEnter();
    void finish();
    // A change of the current button (none selected: nothing), counted as
    // unsaved work and announced when it changed anything.
    void editButton(const std::function<void(model::TMenuButton&)>& edit);

    EditorDocument& m_document;
    wizards::ButtonAction m_action = wizards::ButtonAction::Document;
    int m_step = 0;
    wizards::CommandPage m_page = wizards::CommandPage::Action;

    std::array<QRadioButton*, wizards::kButtonActions> m_actions{};
    std::array<QRadioButton*, 3> m_menuActions{};
    std::array<QPushButton*, 2> m_navigation{};
    std::array<QLabel*, 7> m_labels{};

    QGroupBox* fraAction = nullptr;
    QGroupBox* fraMenuAction = nullptr;
    QGroupBox* fraTarget = nullptr;
    QGroupBox* fraAddress = nullptr;
    QGroupBox* fraMessage = nullptr;
    QCheckBox* Check1 = nullptr;
    QLabel* Label3 = nullptr;
    QLineEdit* Text1 = nullptr;
    QPushButton* Button1 = nullptr;
    QLineEdit* Text2 = nullptr;
    QLineEdit* Text4 = nullptr;
    QPlainTextEdit* Text3 = nullptr;
    QPushButton* Command1 = nullptr;
};

}  // namespace editor
