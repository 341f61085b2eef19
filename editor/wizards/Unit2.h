// The Menu Wizard, TForm2: walks a new user through a first menu in five
// steps (start, title, image, buttons, finishing) and adds a Close button at
// the bottom. It keeps almost nothing of its own: what it asks for is written
// at once into the editor's own controls, whose handlers change the menu, so
// the preview and the palettes follow as the person types.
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

namespace editor {

class TForm1;

constexpr QSize kWizardPictureSize(335, 115);

// The lefts the window takes sliding from `left` to `target`: the step
// doubles up to the middle and halves after, and the last is `target`.
std::vector<int> slideLefts(int left, int target);

// The editor's image routines the wizard uses; by default the Menu Images
// palette's own.
struct MenuWizardHooks {
    // Asks for a picture and makes it frame 1 (with its source); false when
    // none was chosen or it could not be read, which changes nothing.
    std::function<bool(TForm1&)> openImageForWizard;
    // The lock-aspect step, as when "Lock Aspect Ratio" is clicked.
    std::function<void(TForm1&)> lockAspect;
};

// The Menu Images palette's Open Image into the current frame (reporting a
// picture that cannot be read), and its lock-aspect step.
bool openWizardImage(TForm1& editor);
void lockAspectStep(TForm1& editor);

class TForm2 : public QDialog {
    Q_OBJECT
public:
    // The editor's window is the parent.
    TForm2(TForm1& editor, MenuWizardHooks hooks);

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
    void showButtonProps();
    template <typename T>
    T* editorControl(const char* name) const;

    TForm1& m_editor;
    MenuWizardHooks m_hooks;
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
