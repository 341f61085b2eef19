// The Create Autorun Application wizard, TfrmEXEWizCls: four pages that ask
// where the application goes (and whether the disc starts on Windows and Linux
// desktops or on Linux alone), which menus of the open menu's folder it packs
// and which it shows first, then write the application, "Autorun.inf" and
// "autorun.sh" (and on a disc for both desktops the Linux player) through the
// model's package writer, making the destination's folders when they are
// missing. Before writing it checks that the player will find every button's
// target on the disc (model/DiscCheck.h): it offers to include the sub-menus
// left out and to copy the files the buttons need from the menus' folder,
// and names what is still missing. The last page names the menu shown first
// and offers the disc image of the destination folder.
#pragma once

#include <QDialog>
#include <array>
#include <string>
#include <vector>

class QCheckBox;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QRadioButton;
class QScrollArea;

namespace editor {

class EditorDocument;

class TfrmEXEWizCls : public QDialog {
    Q_OBJECT
public:
    explicit TfrmEXEWizCls(const EditorDocument& document, QWidget* parent = nullptr);
    ~TfrmEXEWizCls() override;

    int page() const { return m_page; }
    // The folder's menu files as the hidden list holds them.
    const std::vector<std::string>& menuFiles() const { return m_folderFiles; }

    void Command3_Click(QObject* button);  // Back and Next
    void Command11_Click();                // Browse
    void Command1_Click();                 // Close
    void Command4_Click();                 // Make a disc image
    // A disc for both desktops is chosen (it can be only when the editor
    // carries the Windows player).
    bool bothDesktops() const;

protected:
    void reject() override;

private:
    void Form_Load();
    QWidget* makePage(const char* name);
    bool leavePage1();
    bool leavePage2();
    void rebuildMenuBoxes();
    void rebuildDefaultButtons();
    bool writeAutorunFiles();
    // A file or folder the disc needs, copied from the menus' folder to the
    // same place below the destination.
    struct GatheredFile {
        std::string source;    // its real path in the menus' folder
        std::string relative;  // below both folders, "/" separators
        bool folder = false;
    };
    // The disc check before anything is written: false when the person
    // stops there. Fills `gathered` with what is to be copied.
    bool checkDisc(const std::string& discFolder, std::vector<GatheredFile>& gathered);
    // Offers the sub-menus buttons open but not ticked; false on Cancel.
    bool offerSubMenus(const std::string& discFolder);
    // Copies `gathered` into the disc folder and says what became of them.
    void copyGathered(const std::string& discFolder, const std::vector<GatheredFile>& gathered);
    // Asks before replacing an existing application not yet agreed to.
    bool mayReplace(const std::string& path);
    std::vector<std::string> tickedFiles() const;
    std::string destination() const;
    int message(const std::string& text, int kind, int buttons);
    bool buildApplication(const std::vector<std::string>& packFiles, const std::string& folder,
                          const std::string& name);

    const EditorDocument& m_document;
    int m_page = 1;
    std::array<QWidget*, 4> m_pages{};
    std::string m_menuFolder;                // File3's folder
    std::vector<std::string> m_folderFiles;  // File3's list
    std::vector<QCheckBox*> m_boxes;
    std::vector<std::string> m_boxFiles;
    std::vector<QRadioButton*> m_radios;
    std::vector<std::string> m_radioFiles;
    std::string m_chosenDefault;  // the default the person picked on page 3
    // The application path whose replacing was agreed to: in Browse's
    // dialog, by the question, or by writing it in this wizard.
    std::string m_agreedPath;
    // The last build stopped at a question answered other than Yes.
    bool m_declined = false;
    // A disc image is being written: the window stays open meanwhile.
    bool m_imaging = false;

    QLineEdit* Text11 = nullptr;
    QPushButton* Button3 = nullptr;
    QScrollArea* ScrollBox1 = nullptr;
    QScrollArea* ScrollBox2 = nullptr;
    QWidget* pnlChkCon = nullptr;
    QWidget* pnlOptnCon = nullptr;
    QLabel* Label4 = nullptr;
    QLabel* Label5 = nullptr;
    QLabel* Label6 = nullptr;
    QLabel* Label13 = nullptr;        // the folder made for the files, when one was
    QLabel* Label15 = nullptr;        // the Linux player, on a disc for both desktops
    QLabel* Label16 = nullptr;        // what became of the disc image
    QLabel* Label17 = nullptr;        // the menu shown first
    QRadioButton* Option1 = nullptr;  // Windows and Linux desktops
    QRadioButton* Option2 = nullptr;  // Linux desktops only
    QPushButton* Command4 = nullptr;  // Make a disc image
    QProgressBar* ProgressBar1 = nullptr;
    QPushButton* Command3000 = nullptr;
    QPushButton* Command3001 = nullptr;
    QPushButton* Command1 = nullptr;
};

}  // namespace editor
