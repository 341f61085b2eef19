// The running program's values for one test.
#pragma once

#include <string>
#include <utility>

#include "model/mdlfilebin.h"

namespace testsupport {

// Sets the program values for the life of the object and puts back the ones
// before it, so that no test sees another's folder or title.
class ScopedProgramValues {
public:
    explicit ScopedProgramValues(model::ProgramValues values) : m_saved(model::Program()) {
        model::SetProgramValues(std::move(values));
    }
    // The values of the program file `file`, as its program sets them at start-up.
    explicit ScopedProgramValues(const std::string& file)
        : ScopedProgramValues(model::ProgramValuesOf(file)) {}
    ~ScopedProgramValues() { model::SetProgramValues(std::move(m_saved)); }
    ScopedProgramValues(const ScopedProgramValues&) = delete;
    ScopedProgramValues& operator=(const ScopedProgramValues&) = delete;

private:
    model::ProgramValues m_saved;
};

// The program values as they are, with the folder `folder` (ending in "/").
inline model::ProgramValues withFolder(std::string folder) {
    model::ProgramValues values = model::Program();
    values.ProgramFolder = std::move(folder);
    return values;
}

// The program values as they are, with the title `title`.
inline model::ProgramValues withTitle(std::string title) {
    model::ProgramValues values = model::Program();
    values.AppTitle = std::move(title);
    return values;
}

}  // namespace testsupport
