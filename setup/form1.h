// The setup wizard, "Lorikeet Software Setup": eight stage panels under a
// banner, installing from the setup folder or, started with any first
// argument, uninstalling from the log beside the program. The window collects
// the choices and shows the progress and the outcome: what is done is
// setup/SetupPlan's plan, carried out by setup/SetupRunner. Everything that
// waits on a person or reaches the desktop goes through the platform seam.
#pragma once

#include <QImage>
#include <QWidget>
#include <array>
#include <string>
#include <vector>

#include "setup/SetupRunner.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;

namespace setup {

class TForm1Cls : public QWidget, private RunReport {
    Q_OBJECT
public:
    // `arguments` are the program's arguments without its own name.
    explicit TForm1Cls(std::vector<std::string> arguments, QWidget* parent = nullptr);
    ~TForm1Cls() override;

    void Form_Load();
    bool uninstallMode() const { return m_uninstall; }
    int stage() const { return m_stage; }
    const std::string& setupFolder() const { return m_setupFolder; }
    const std::string& samplePath() const { return m_samplePath; }

    bool CheckPath(const std::string& path);
    bool CheckGroupName(const std::string& name);
    void RunInstall();
    void RunUninstall();

public slots:
    void Command2_Click();
    void Command1_Click();
    void Command3_Click();
    void DirectoryListBox1Change();
    void List1_Click();

private:
    void buildWindow();
    void paintPictures();
    void prepareDefaults();
    void setFolderList(const std::string& folder);
    void showStage(int stage);
    InstallChoices choices() const;
    void progress(int percent) override;
    void unremoved(const std::string& line) override;
    void partDone(UninstallPart part, bool failed) override;
    int message(const std::string& text, int kind, int buttons);

    std::vector<std::string> m_arguments;
    bool m_uninstall = false;
    int m_stage = 0;
    std::string m_setupFolder;
    std::string m_samplePath;
    std::string m_folderListFolder;

    std::array<QWidget*, 8> m_stages{};
    std::array<QLabel*, 8> m_stageTitles{};
    std::array<QLabel*, 3> m_status{};
    std::array<QCheckBox*, 6> m_desktopChecks{};

    QWidget* pnlBanner = nullptr;
    QWidget* pnlSideBar = nullptr;
    QLabel* imgBanner = nullptr;
    QLabel* imgSideBar = nullptr;
    QLabel* imgStage0 = nullptr;
    QLabel* picLogo000 = nullptr;
    QLabel* picLogo001 = nullptr;
    QLabel* Label1 = nullptr;
    QLabel* Label3 = nullptr;
    QLabel* labGen003 = nullptr;
    QLabel* labGen006 = nullptr;
    QLabel* labGen014 = nullptr;
    QLabel* Label7 = nullptr;
    QLabel* labGen017 = nullptr;
    QLineEdit* Text1 = nullptr;
    QLineEdit* Text2 = nullptr;
    QListWidget* DirectoryListBox1 = nullptr;
    QComboBox* DriveComboBox1 = nullptr;
    QListWidget* List1 = nullptr;
    QCheckBox* Check2 = nullptr;
    QProgressBar* ProgressBar1 = nullptr;
    QPlainTextEdit* Memo1 = nullptr;
    QPushButton* Command1 = nullptr;
    QPushButton* Command2000 = nullptr;
    QPushButton* Command2001 = nullptr;
    QPushButton* Command3 = nullptr;
};

// A picture h rows high painted as the vertical gradient of gradientRow.
QImage gradientPicture(int width, int height, Rgb top, Rgb bottom);

}  // namespace setup
