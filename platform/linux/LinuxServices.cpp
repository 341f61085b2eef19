#include "platform/linux/LinuxServices.h"

#include <pwd.h>
#include <syslog.h>
#include <unistd.h>

#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QHeaderView>
#include <QImage>
#include <QMessageBox>
#include <QMimeData>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QTreeView>
#include <QWidget>
#include <cstdlib>
#include <filesystem>

#include "platform/FileDialogFilters.h"
#include "platform/MessageBoxLayout.h"
#include "platform/SpecialFolders.h"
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
        // On the heap: the window it belongs to may be freed while the box
        // waits (a splash closing by its timer), and takes the box with it.
        QPointer<QMessageBox> box = new QMessageBox(QApplication::activeWindow());
        switch (request.kind) {
            case MsgWarning:
                box->setIcon(QMessageBox::Warning);
                break;
            case MsgError:
                box->setIcon(QMessageBox::Critical);
                break;
            case MsgInformation:
                box->setIcon(QMessageBox::Information);
                break;
            case MsgConfirmation:
                box->setIcon(QMessageBox::Question);
                break;
            default:
                box->setIcon(QMessageBox::NoIcon);
                break;
        }
        box->setWindowTitle(qs(boxCaption(request)));
        box->setText(qs(boxText(request.text)));
        box->setTextFormat(Qt::PlainText);
        const auto buttons = boxButtons(request.buttons);
        std::vector<QPushButton*> pushes;
        // One role for every button: desktops order buttons of different roles
        // their own way, and the programs count on the fixed order (the default
        // button is named by its place). Default and Escape are set below.
        for (const auto& b : buttons) pushes.push_back(box->addButton(qs(b.label), QMessageBox::ActionRole));
        int def = boxDefaultIndex(request, static_cast<int>(pushes.size()));
        box->setDefaultButton(pushes[static_cast<std::size_t>(def)]);
        int escape = boxEscapeResult(request.buttons);
        for (std::size_t i = 0; i < buttons.size(); ++i)
            if (buttons[i].result == escape) box->setEscapeButton(pushes[i]);
        box->exec();
        // A box gone with its window was never answered.
        if (!box) return escape;
        const QAbstractButton* clicked = box->clickedButton();
        int result = escape;
        for (std::size_t i = 0; i < pushes.size(); ++i)
            if (pushes[i] == clicked) result = buttons[i].result;
        delete box.data();
        return result;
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
    std::optional<std::string> openFile(const FileDialogRequest& request) override {
        return run(request, false);
    }
    std::optional<std::string> saveFile(const FileDialogRequest& request) override {
        return run(request, true);
    }

private:
    // Large enough for the name, size and type of each file to show in the
    // detail view, within the screen's free area.
    static void fitDetails(QFileDialog& dialog) {
        dialog.setViewMode(QFileDialog::Detail);
        QSize size(900, 540);
        if (const QScreen* screen = QGuiApplication::primaryScreen())
            size = size.boundedTo(screen->availableGeometry().size() * 9 / 10);
        size = size.expandedTo(dialog.minimumSizeHint());
        dialog.resize(size);
        // Size, type and date fit what they show, also once the folder's
        // entries arrive (they load after the dialog opens); the name takes
        // the rest.
        if (auto* view = dialog.findChild<QTreeView*>(QStringLiteral("treeView"))) {
            QHeaderView* header = view->header();
            header->setStretchLastSection(false);
            for (int column = 1; column < header->count(); ++column)
                header->setSectionResizeMode(column, QHeaderView::ResizeToContents);
            header->setSectionResizeMode(0, QHeaderView::Stretch);
        }
    }

    static std::optional<std::string> run(const FileDialogRequest& request, bool save) {
        QFileDialog dialog(QApplication::activeWindow(), qs(request.title),
                           QFile::decodeName(request.folder.c_str()));
        dialog.setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
        dialog.setFileMode(!save && request.fileMustExist ? QFileDialog::ExistingFile : QFileDialog::AnyFile);
        dialog.setOption(QFileDialog::DontConfirmOverwrite, !(save && request.overwritePrompt));
        // The programs' descriptions already name their patterns; the
        // case-free patterns behind them are no reading matter.
        dialog.setOption(QFileDialog::HideNameFilterDetails, true);
        QStringList filters;
        for (const std::string& f : dialogNameFilters(request.filter)) filters << qs(f);
        if (!filters.isEmpty()) dialog.setNameFilters(filters);
        if (!request.fileName.empty()) dialog.selectFile(QFile::decodeName(request.fileName.c_str()));
        fitDetails(dialog);
        if (dialog.exec() != QDialog::Accepted) return std::nullopt;
        const QStringList chosen = dialog.selectedFiles();
        if (chosen.isEmpty() || chosen.first().isEmpty()) return std::nullopt;
        return std::string(QFile::encodeName(chosen.first()).constData());
    }
};

// Pictures go out opaque (Qt's RGB32 keeps 0xFF in the fourth byte) and come
// back in the frames' form with the fourth byte 0, as the editor's frames keep
// it. A picture with transparency from another program is laid over white, as
// it would look pasted on a blank page.
class QtClipboard final : public Clipboard {
public:
    bool setPicture(const ClipboardPicture& picture) override {
        QClipboard* clipboard = board();
        if (!clipboard || picture.width <= 0 || picture.height <= 0 ||
            picture.pixels.size() != std::size_t(picture.width) * std::size_t(picture.height))
            return false;
        QImage image(picture.width, picture.height, QImage::Format_RGB32);
        if (image.isNull()) return false;
        const std::uint32_t* from = picture.pixels.data();
        for (int y = 0; y < picture.height; ++y) {
            auto* line = reinterpret_cast<std::uint32_t*>(image.scanLine(y));
            for (int x = 0; x < picture.width; ++x) line[x] = 0xFF000000u | (*from++ & 0x00FFFFFFu);
        }
        clipboard->setImage(image);
        return true;
    }

    std::optional<ClipboardPicture> picture() override {
        QClipboard* clipboard = board();
        if (!clipboard) return std::nullopt;
        const QMimeData* data = clipboard->mimeData();
        if (!data || !data->hasImage()) return std::nullopt;
        const QImage image = clipboard->image().convertToFormat(QImage::Format_ARGB32);
        if (image.isNull()) return std::nullopt;
        ClipboardPicture picture;
        picture.width = image.width();
        picture.height = image.height();
        picture.pixels.reserve(std::size_t(picture.width) * std::size_t(picture.height));
        for (int y = 0; y < picture.height; ++y) {
            const auto* line = reinterpret_cast<const std::uint32_t*>(image.constScanLine(y));
            for (int x = 0; x < picture.width; ++x) picture.pixels.push_back(overWhite(line[x]));
        }
        return picture;
    }

private:
    static QClipboard* board() {
        return qobject_cast<QGuiApplication*>(QCoreApplication::instance()) ? QGuiApplication::clipboard()
                                                                            : nullptr;
    }

    // An unpremultiplied ARGB word over white, as blue, green, red, 0.
    static std::uint32_t overWhite(std::uint32_t argb) {
        const std::uint32_t alpha = argb >> 24;
        std::uint32_t out = 0;
        for (int shift = 0; shift <= 16; shift += 8) {
            const std::uint32_t c = (argb >> shift) & 0xFFu;
            out |= ((c * alpha + 255u * (255u - alpha) + 127u) / 255u) << shift;
        }
        return out;
    }
};

// The process's environment; HOME from the password database when unset.
Environment processEnvironment() {
    Environment env;
    for (const char* name : {"HOME", "XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME", "XDG_RUNTIME_DIR"})
        if (const char* value = std::getenv(name)) env.variables[name] = value;
    if (env.path("HOME").empty())
        if (const passwd* user = getpwuid(geteuid()); user && user->pw_dir)
            env.variables["HOME"] = user->pw_dir;
    return env;
}

// Read afresh on every call, so a change of HOME or XDG_* is seen at once.
class XdgFolders final : public Folders {
public:
    std::string specialFolder(SpecialFolder folder) override {
        return specialFolderPath(folder, processEnvironment(), geteuid() == 0);
    }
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
    QtClipboard clipboard;
    XdgFolders folders;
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
    set.clipboard = &m_impl->clipboard;
    set.folders = &m_impl->folders;
    set.desktop = &m_impl->desktop;
    return set;
}

}  // namespace platform
