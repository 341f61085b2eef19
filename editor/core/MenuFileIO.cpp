#include "editor/core/MenuFileIO.h"

#include "editor/core/EditorCommands.h"
#include "gui/Frames.h"
#include "model/CorvexUtils.h"
#include "model/FrameScaling.h"
#include "model/Limits.h"
#include "model/MenuFields.h"
#include "model/mdlfilebin.h"

namespace editor {

MenuFileRead ReadMenuFile(const std::string& path) {
    MenuFileRead result;
    model::MenuReadOptions options;
    options.external.load = gui::loadPictureFile;
    options.external.files = gui::pictureFiles();
    // Frames stay compact and are decoded at the size they are shown. The
    // editor works on the unscaled pictures: each frame is its source where
    // that still exists (only probed for its size here, on the reader's
    // workers), the stored frame kept behind it.
    options.compactFrames = true;
    options.reloadSource = gui::pictureFiles();
    const model::MenuReadReport report = model::ReadMenuFile(path, result.doc, options);
    switch (report.outcome) {
        case model::MenuReadOutcome::Refused:
            // The reader names why; the editor shows it as the player does.
            model::ShowMessageBox(report.message, platform::MsgInformation, platform::BtnOK, 0, -1,
                                  model::Program().AppTitle);
            return result;
        case model::MenuReadOutcome::NotOpened:
        case model::MenuReadOutcome::Damaged:
            result.status = MenuFileRead::Status::Damaged;
            result.fault = report.fault;
            return result;
        case model::MenuReadOutcome::Read:
            break;
    }
    if (result.doc.ButtonCount < 1) {
        result.status = MenuFileRead::Status::NoButtons;
        return result;
    }
    result.snapshot = report.snapshot;
    result.broughtWithin = !report.broughtWithin.empty();
    result.status = MenuFileRead::Status::Read;
    for (std::size_t k = 0; k < report.frames.size() && k < report.sources.size(); ++k)
        if (report.frames[k].sourceMissing) result.missingSources.push_back(report.sources[k]);
    return result;
}

model::MenuWriteResult WriteMenuFile(const model::TMenuDoc& doc, const std::string& fileName,
                                     const std::string& folder, const MenuFileWrite& how,
                                     const FrameScaler& scale) {
    model::MenuWriteOptions options;
    options.snapshot = how.snapshot;
    options.omitFrames = how.omitFrames;
    options.askOverwrite = how.askOverwrite;
    if (!how.snapshot && !how.omitFrames) {
        // A scaled copy of each frame is stored; the frames in memory stay as they are.
        const int width = doc.ImageWidth, height = doc.ImageHeight;
        const bool fast = how.fastScaling;
        options.prepareFrame = [scale, width, height, fast](const model::Picture& picture) {
            return scale(picture, width, height, fast);
        };
        options.preparedWidth = width;
        options.preparedHeight = height;
    }
    return model::WriteMenu(doc, fileName, folder, options);
}

void CopyMenuSettings(const model::TMenuDoc& from, model::TMenuDoc& into) {
    for (const auto& field : model::MenuDocFields) model::CopyField(field, from, into);
    into.ButtonCount = from.ButtonCount;
    into.Buttons = from.Buttons;
}

}  // namespace editor
