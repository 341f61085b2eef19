// The Menu Wizard, TForm2: walks a new user through a first menu in five
// steps (start, title, image, buttons, finishing) and adds a Close button at
// the bottom. It keeps almost nothing of its own: what it asks for is written
// at once into the session's document and announced, so the preview and the
// palettes follow as the person types; the editor's commands are the
// session's, and what only another window can do it asks of the session's
// windows.
#pragma once

#include <QDialog>
#include <QSize>
#include <array>
#include <functional>
#include <vector>

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace model {
struct TMenuButton;
}

namespace editor {

class EditorDocument;
class EditorSession;

constexpr QSize kWizardPictureSize(335, 115);

// The lefts the window takes sliding from `left` to `target`: the step
// doubles up to the middle and halves after, and the last is `target`.
std::vector<int> slideLefts(int left, int target);

class TForm2 : public QDialog {
    Q_OBJECT
public:
    // Edits `session`'s document, and asks its windows for what only they
    // can do. `parent`: the editor's window.
    TForm2(EditorSession& session, QWidget* parent);

    int step() const { return m_step; }
    int buttonNumber() const { return m_buttonNumber; }

    void Button1Click();  // Next
    void Button2Click();  // Close
    void Button3Click();  // Open Menu
    void Button4Click();  // Browse for the image
    void Button5Click();  // Command Wizard
    void CheckBox3Click();
    void Edit1Change();
    void Edit2Change();
    void Edit3Change();
    void ShowFrame();

private:
    void FormCreate();
    void arriveAtStep2();
    void nextButton();
    void complete();
    void slideToRightEdge();
    // Puts the keyboard in the step's first box.
    void focusStep();
    // Enter is Next only while the step shown is filled in.
    void updateEnter();
    void leave();
    // A button added at the end and made current, as Add Button adds it.
    void addButton();
    // A change of the current button, counted as unsaved work and announced;
    // `edit` says whether it changed anything. Like a palette's edit, it
    // reaches nothing while Updating is set or no button is selected.
    void editButton(const std::function<bool(model::TMenuButton&)>& edit);

    EditorSession& m_session;
    EditorDocument& m_document;
    int m_step = 1;
    int m_buttonNumber = 1;
    std::array<QGroupBox*, 5> m_steps{};

    QLineEdit* Edit1;
    QLineEdit* Edit2;
    QLineEdit* Edit3;
    QCheckBox* CheckBox1;
    QCheckBox* CheckBox3;
    QLabel* MWImage;
    QRadioButton* RadioButton1;
    QRadioButton* RadioButton2;
    QPushButton* Button1;
    QPushButton* Button2;
};

}  // namespace editor
