// The Button Command wizard, TfrmBtnWizCls: asks what a button should do and
// fills the button properties palette's command, argument and flag controls,
// whose own change handlers store the values into the selected button.
#pragma once

#include <QDialog>
#include <array>
#include <string>

#include "editor/wizards/WizardLogic.h"

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;

namespace editor {

// The palette controls the wizard fills.
struct ButtonCommandControls {
    QLineEdit* Edit4 = nullptr;      // command
    QLineEdit* Edit3 = nullptr;      // argument
    QCheckBox* CheckBox3 = nullptr;  // exit menu
    QCheckBox* CheckBox4 = nullptr;  // minimise menu
    QCheckBox* CheckBox8 = nullptr;  // maximise the opened window
    // The menu's folder, where the disc's files are gathered (ending in
    // "/"); empty for a menu never saved.
    std::string discFolder;
};

class TfrmBtnWizCls : public QDialog {
    Q_OBJECT
public:
    explicit TfrmBtnWizCls(const ButtonCommandControls& controls, QWidget* parent = nullptr);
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

    ButtonCommandControls m_controls;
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
