/*
 * Parses the iso subcommand's arguments, rejects a label that reduces to nothing, and writes
 * FOLDER's image through platform::WriteDiscImage. Progress, notes about names and the result are
 * reported along the way. Exit codes are 0 on success, 1 on failure and 2 for usage.
 */
#include "tools/DiscImageCommand.h"

#include <ostream>

#include "model/DiscLabel.h"
#include "platform/DiscImage.h"
#include "tools/CommandSupport.h"

namespace lorikeet_tools {

const char* const kIsoUsage = "usage: lorikeet-menu iso -o DISC.iso FOLDER [--label TEXT]";

int IsoCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    // The log form never shows progress.
    return IsoCommand(args, out, err, false);
}

int IsoCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err,
               bool errIsTerminal) {
    std::string output, folder, label;
    bool labelGiven = false;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        const bool hasValue = i + 1 < args.size();
        // -o and --label are each accepted once. A repeat fails the first test, then reaches the
        // usage branch because it starts with '-'. An empty argument or a second folder also gives
        // usage.
        if ((a == "-o" || a == "--output") && hasValue && output.empty()) {
            output = args[++i];
        } else if (a == "--label" && hasValue && !labelGiven) {
            label = args[++i];
            labelGiven = true;
        } else if (a.empty() || a[0] == '-' || !folder.empty()) {
            err << kIsoUsage << "\n";
            return 2;
        } else {
            folder = a;
        }
    }
    if (output.empty() || folder.empty()) {
        err << kIsoUsage << "\n";
        return 2;
    }
    // Only a label given on the command line is checked. The default label comes from
    // DefaultVolumeLabel.
    if (labelGiven && platform::VolumeLabel(label).empty()) {
        err << "lorikeet-menu: the label \"" << printableName(label)
            << "\" keeps no letter or digit a disc label may hold\n";
        return 1;
    }

    // Names come from the folder and the command line: any control byte in
    // them is shown escaped, never sent to the terminal.
    const std::string shownOutput = printableName(output);
    // Percent steps on a terminal only: a log gets the notes and the result.
    int shown = -1;
    platform::DiscImageProgress progress;
    if (errIsTerminal) {
        progress = [&](std::uint64_t written, std::uint64_t total) {
            // A total of zero counts as 100%. A line is written only when the percent changes, and
            // "\r" overwrites the previous step.
            const int percent = total == 0 ? 100 : static_cast<int>(written * 100 / total);
            if (percent != shown) {
                shown = percent;
                err << "\rWriting " << shownOutput << ": " << percent << "%" << std::flush;
            }
            return true;
        };
    }
    const platform::DiscImageResult result = platform::WriteDiscImage(
        folder, output, labelGiven ? label : model::DefaultVolumeLabel(folder), progress);
    // Ends the progress line so that the notes start on a fresh one.
    if (shown >= 0) err << "\n";
    for (const std::string& note : result.notes)
        err << "lorikeet-menu: " << printableName(folder + "/" + note) << "\n";
    if (!result.error.empty()) {
        err << "lorikeet-menu: " << printableName(result.error) << "; no image written\n";
        return 1;
    }
    out << "Wrote " << shownOutput << " (" << result.size << " bytes, label " << result.label << ")\n";
    return 0;
}

}  // namespace lorikeet_tools
