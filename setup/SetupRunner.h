// Carrying out the plans of setup/SetupPlan: every step in order, each logged
// as "setup.log" requires, through the file steps of setup/SetupFiles and the
// platform seam. The window hears of the progress through RunReport and
// shows the outcome; no Qt here.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "setup/SetupPlan.h"

namespace setup {

// What a run tells the window as it goes. Pending window events are
// processed after each call.
class RunReport {
public:
    virtual ~RunReport() = default;
    // The installation's progress bar, 0 to 100.
    virtual void progress(int /*percent*/) {}
    // A line of the uninstaller's unremoved items.
    virtual void unremoved(const std::string& /*line*/) {}
    // An uninstallation part ended, its mark a tick or (failed) a cross.
    virtual void partDone(UninstallPart /*part*/, bool /*failed*/) {}
};

struct InstallOutcome {
    enum class Result {
        Installed,
        Refused,  // the plan's refusal: nothing was done
        Failed,   // a step failed: what the run made is undone
    };
    Result result = Result::Installed;
    std::string message;  // shown as an error unless installed
    // Shown as a warning once installed: the earlier installation's log
    // could not be kept, so a new record was started.
    std::string notice{};
};

// Runs an installation. The log is written privately as it goes and copied
// into the installation folder at the end; it keeps the entries of the log
// an earlier installation left there. Every earlier file the run
// replaces is kept until it ends, so a failure undoes the whole run and puts
// back what was there; the message then says what failed and what could not
// be undone. `now` gives the log's dates and times.
InstallOutcome runInstall(const InstallPlan& plan, RunReport& report,
                          const std::function<std::string()>& now);

struct UninstallOutcome {
    std::string error;       // the log could not be read: shown, nothing removed
    bool anyFailed = false;  // some items are listed as unremoved
};

// Runs an uninstallation from the log at `logPath`, which is deleted at the end.
UninstallOutcome runUninstall(const std::string& logPath, RunReport& report);

// The places as the platform gives them now.
InstallPlaces installPlaces(const std::string& setupFolder);
// `installFolder` as the log names it: whether it is linked is looked at.
UninstallPlaces uninstallPlaces(std::string_view installFolder);

}  // namespace setup
