// The editor's main window built headless on the recording services on its
// own session (with its undo stack) and Menu Images palette, snapshots going
// to a private folder under a pinned scratch folder.
#pragma once

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QImage>
#include <filesystem>
#include <memory>
#include <string>

#include "editor/Unit1.h"
#include "editor/core/EditorDocument.h"
#include "editor/core/Undo.h"
#include "editor/palettes/MenuImagesPalette.h"
#include "editor/palettes/PaletteColumn.h"
#include "gui/MenuWidgets.h"
#include "platform/testing/RecordingServices.h"
#include "tests/support/Pictures.h"
#include "tests/support/ProgramValues.h"
#include "tests/support/TestSupport.h"

class ImageEditingFixture : public ::testing::Test {
protected:
    void SetUp() override {
        rec->setProgramFile(dir.file("Lorikeet Menu Editor.exe"));
        rec->setSpecialFolder(platform::SpecialFolder::Scratch, dir.file("run"));
        window = std::make_unique<editor::TForm1>(session);
        window->Timer3Timer();
        QApplication::processEvents();
        rec->clear();
    }

    editor::EditorDocument& document() { return window->document(); }
    model::TMenuDoc& doc() { return window->document().doc; }
    editor::MenuImagesPalette* palette() const { return window->findChild<editor::MenuImagesPalette*>(); }

    template <typename T>
    T* control(const char* name) const {
        T* found = window->palettes()->findChild<T*>(QString::fromLatin1(name));
        EXPECT_NE(found, nullptr) << name;
        return found;
    }
    void click(const char* name) { control<QAbstractButton>(name)->click(); }

    // What the preview's picture area shows.
    QImage previewImage() const {
        const auto* view = window->findChild<gui::ImageView*>(QStringLiteral("Image1"));
        return view ? view->image() : QImage();
    }

    // Frames of the given sizes, coloured 1, 2, 3... and named "f1.bmp"...
    void showFrames(std::initializer_list<std::pair<int, int>> sizes, int current = 1) {
        int k = 0;
        for (const auto& [w, h] : sizes) {
            doc().Frames[static_cast<std::size_t>(k)] =
                testsupport::solidPicture(w, h, static_cast<std::uint32_t>(k + 1));
            doc().FrameSources[static_cast<std::size_t>(k)] = "f" + std::to_string(k + 1) + ".bmp";
            ++k;
        }
        doc().FrameCount = k;
        document().CurrentFrame = current;
        document().announce(editor::DocumentPart::Everything);
        document().Modified = false;
    }

    // Frame colours and sources, "1:f1.bmp 3:f3.bmp".
    std::string frames() {
        std::string text;
        for (int k = 0; k < doc().FrameCount; ++k) {
            // The first pixel, decoded from a compact frame as it is shown.
            const model::Picture first = model::FrameAtSize(doc().Frames[static_cast<std::size_t>(k)], 1, 1);
            text += (k ? " " : "") + std::to_string(first.pixels.empty() ? 0 : first.pixels[0]) + ":" +
                    doc().FrameSources[static_cast<std::size_t>(k)];
        }
        return text;
    }

    // A BMP file of one colour, written through Qt.
    std::string bmp(const std::string& name, int width, int height, QColor colour) {
        QImage image(width, height, QImage::Format_RGB32);
        image.fill(colour);
        const std::string path = dir.file(name);
        EXPECT_TRUE(image.save(QString::fromStdString(path), "BMP"));
        return path;
    }

    // The snapshot files in the private folders under the scratch folder.
    std::vector<std::string> snapshotFiles() {
        std::vector<std::string> names;
        std::error_code ec;
        for (const auto& entry : std::filesystem::recursive_directory_iterator(dir.file("run"), ec))
            if (entry.path().extension() == ".und") names.push_back(entry.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }

    std::string lastMessage() {
        return rec->shownMessages().empty() ? std::string() : rec->shownMessages().back().text;
    }

    platform::ScopedRecording rec;
    testsupport::TempDir dir;
    testsupport::ScopedProgramValues program{dir.file("Lorikeet Menu Editor.exe")};
    editor::EditorSession session;
    std::unique_ptr<editor::TForm1> window;
};
