#include "platform/linux/LinuxServices.h"

#include <syslog.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QWidget>
#include <filesystem>

#include "platform/MessageBoxLayout.h"
#include "platform/linux/LinuxDesktopIntegration.h"
#include "platform/linux/LinuxShell.h"
#include "platform/linux/LinuxSound.h"

namespace platform {
namespace {

QString qs(const std::string& utf8) {
    return QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
}

class QtMessages final : public MessageBoxes {
public:
    int show(const MessageRequest& request) override {
        QMessageBox box(QApplication::activeWindow());
        switch (request.kind) {
            case MsgWarning:
                box.setIcon(QMessageBox::Warning);
                break;
            case MsgError:
                box.setIcon(QMessageBox::Critical);
                break;
            case MsgInformation:
                box.setIcon(QMessageBox::Information);
                break;
            case MsgConfirmation:
                box.setIcon(QMessageBox::Question);
                break;
            default:
                box.setIcon(QMessageBox::NoIcon);
                break;
        }
        box.setWindowTitle(qs(boxCaption(request)));
        box.setText(qs(boxText(request.text)));
        box.setTextFormat(Qt::PlainText);
        const auto buttons = boxButtons(request.buttons);
        std::vector<QPushButton*> pushes;
        // One role for every button: desktops order buttons of different roles
        // their own way, and the programs count on the fixed order (the default
        // button is named by its place). Default and Escape are set below.
        for (const auto& b : buttons) pushes.push_back(box.addButton(qs(b.label), QMessageBox::ActionRole));
        int def = boxDefaultIndex(request, static_cast<int>(pushes.size()));
        box.setDefaultButton(pushes[static_cast<std::size_t>(def)]);
        int escape = boxEscapeResult(request.buttons);
        for (std::size_t i = 0; i < buttons.size(); ++i)
            if (buttons[i].result == escape) box.setEscapeButton(pushes[i]);
        box.exec();
        auto* clicked = box.clickedButton();
        for (std::size_t i = 0; i < pushes.size(); ++i)
            if (pushes[i] == clicked) return buttons[i].result;
        return escape;
    }
};

class QtEvents final : public EventLoop {
public:
    void processEvents() override { QCoreApplication::processEvents(); }
    void beep() override { QApplication::beep(); }
};

class SyslogTrace final : public Trace {
public:
    SyslogTrace() { openlog("lorikeet", LOG_PID, LOG_USER); }
    ~SyslogTrace() override { closelog(); }
    void write(const std::string& line) override { syslog(LOG_DEBUG, "%s", line.c_str()); }
};

// Resources live in Qt's resource system as ":/lorikeet/<type>/<name>".
class QtResources final : public Resources {
public:
    std::optional<std::vector<std::uint8_t>> load(const std::string& name, const std::string& type) override {
        QString dir = findEntry(QStringLiteral(":/lorikeet"), qs(type));
        if (dir.isEmpty()) return std::nullopt;
        QString file = findEntry(dir, qs(name));
        if (file.isEmpty()) return std::nullopt;
        QFile f(file);
        if (!f.open(QIODevice::ReadOnly)) return std::nullopt;
        QByteArray bytes = f.readAll();
        return std::vector<std::uint8_t>(bytes.begin(), bytes.end());
    }

private:
    static QString findEntry(const QString& folder, const QString& name) {
        QDir dir(folder);
        for (const QString& entry : dir.entryList(QDir::AllEntries | QDir::NoDotAndDotDot))
            if (entry.compare(name, Qt::CaseInsensitive) == 0) return dir.filePath(entry);
        return {};
    }
};

class LinuxSystem final : public System {
public:
    std::string programFile() override {
        std::error_code ec;
        auto path = std::filesystem::read_symlink("/proc/self/exe", ec);
        return ec ? std::string() : path.string();
    }
    ScreenSize primaryScreen() override {
        QScreen* screen = QGuiApplication::primaryScreen();
        if (!screen) return {1024, 768};
        QRect r = screen->geometry();
        return {r.width(), r.height()};
    }
};

// Our programs carry their record; others are described by the desktop entry
// that runs them and the package that installed them.
class NoteVersions final : public VersionRecords {
public:
    std::optional<VersionRecord> read(const std::string& path) override {
        if (auto record = readVersionNote(path)) return record;
        return readDesktopVersion(path);
    }
};

class QtDialogs final : public Dialogs {
public:
    std::optional<std::string> browseForFolder(const std::string& title, const std::string& folder) override {
        QString chosen =
            QFileDialog::getExistingDirectory(QApplication::activeWindow(), qs(title), qs(folder));
        if (chosen.isEmpty()) return std::nullopt;
        return std::string(QFile::encodeName(chosen).constData());
    }
    // Filled in with the file dialogs.
    std::optional<std::string> openFile(const FileDialogRequest&) override { return std::nullopt; }
    std::optional<std::string> saveFile(const FileDialogRequest&) override { return std::nullopt; }
};

}  // namespace

struct LinuxServices::Impl {
    QtMessages messages;
    QtEvents events;
    SyslogTrace trace;
    QtResources resources;
    LinuxSystem system;
    NoteVersions versions;
    SdlSound sound;
    QtDialogs dialogs;
    GioShell shell;
    LinuxDesktopIntegration desktop;
};

LinuxServices::LinuxServices() : m_impl(std::make_unique<Impl>()) {}
LinuxServices::~LinuxServices() = default;

Services LinuxServices::all() const {
    Services set;
    set.messages = &m_impl->messages;
    set.events = &m_impl->events;
    set.trace = &m_impl->trace;
    set.resources = &m_impl->resources;
    set.system = &m_impl->system;
    set.versions = &m_impl->versions;
    set.sound = &m_impl->sound;
    set.dialogs = &m_impl->dialogs;
    set.shell = &m_impl->shell;
    set.desktop = &m_impl->desktop;
    return set;
}

}  // namespace platform
