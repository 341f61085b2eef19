// What the two systems' whole-file writers share: the write buffer and its
// bookkeeping, the stage hook and the temporaries' names.
#include "platform/WholeFiles.h"

#include <algorithm>
#include <atomic>

#include "platform/WholeFilesState.h"

namespace platform {
namespace {

// Atomic, so a hook set on one thread is read whole by writers on others; null means no hook.
std::atomic<ReplaceStageHook> g_stageHook{nullptr};

// Long names are shortened in the pattern so that it stays within a name's
// 255 bytes.
constexpr std::size_t kNameInPattern = 200;

// True only for NAME.part- followed by one to six digits: for "menu", "menu.part-42" matches, but
// "menu.part-", "menu.part-4a" and "menu.part-1234567" do not.
bool isLegacyLeftover(const std::string& entry, const std::string& name) {
    const std::string stem = name + ".part-";
    if (entry.size() <= stem.size() || entry.size() > stem.size() + 6 ||
        entry.compare(0, stem.size(), stem) != 0)
        return false;
    for (std::size_t i = stem.size(); i < entry.size(); ++i)
        if (entry[i] < '0' || entry[i] > '9') return false;
    return true;
}

}  // namespace

void reached(ReplaceStage stage, std::uint64_t bytes) {
    if (auto hook = g_stageHook.load()) hook(stage, bytes);
}

void setReplaceStageHook(ReplaceStageHook hook) {
    g_stageHook.store(hook);
}

std::string patternOf(const std::string& name) {
    // The name is cut to 200 bytes, so the longest temporary name is 1 + 200 + 10 + 8 = 219 bytes.
    return "." + name.substr(0, kNameInPattern) + ".lorikeet-";
}

Leftover leftoverOf(const std::string& entry, const std::string& name) {
    const std::string pattern = patternOf(name);
    // A name counts as Ours with the pattern followed by exactly kRandomLetters more characters;
    // what those characters are is not checked.
    if (entry.size() == pattern.size() + kRandomLetters && entry.compare(0, pattern.size(), pattern) == 0)
        return Leftover::Ours;
    return isLegacyLeftover(entry, name) ? Leftover::Legacy : Leftover::None;
}

bool FileReplacement::State::flush() {
    // With nothing held, or with a failure already kept, nothing is written and the result only
    // says whether no failure is kept. The buffer is emptied even when the send fails.
    if (buffer.empty() || !error.empty()) return error.empty();
    const bool sent = send(buffer.data(), buffer.size());
    buffer.clear();
    return sent;
}

bool FileReplacement::State::send(const char* data, std::size_t count) {
    error = writeOut(data, count);
    if (!error.empty()) return false;
    // flushed moves on only after every byte went out, so it stays the file's own position.
    flushed += count;
    reached(ReplaceStage::Written, flushed);
    return true;
}

std::string FileReplacement::State::fail(std::string why) {
    // An earlier reason wins over why, and the reason is copied before abandon runs.
    if (error.empty()) error = std::move(why);
    std::string reason = error;
    abandon();
    return reason;
}

void FileReplacement::State::abandon() {
    discard();
    buffer.clear();
}

FileReplacement::FileReplacement() = default;

// Abandons unless committed: discard removes the temporary only when it is not already in place.
FileReplacement::~FileReplacement() {
    abandon();
}

bool FileReplacement::write(const void* bytes, std::size_t count) {
    State& s = *m;
    // Writing to a closed file records the system's reason, so this call, later ones and commit
    // all report it.
    if (!s.isOpen() && s.error.empty()) s.error = s.closedReason();
    if (!s.error.empty()) return false;
    const char* data = static_cast<const char*>(bytes);
    // With 60000 bytes held and 10000 more coming, the held bytes are flushed and the 10000
    // buffered; 70000 bytes into an empty buffer go straight out.
    const bool overflows = s.buffer.size() + count > kBufferBytes;
    if (overflows && !s.flush()) return false;
    // A block that would not fit beside what was held goes out as it is.
    if (overflows && count >= kBufferBytes) {
        if (!s.send(data, count)) return false;
    } else {
        s.buffer.insert(s.buffer.end(), data, data + count);
    }
    s.position += count;
    // size is the furthest byte written, so rewriting after a seek back never shrinks it.
    s.size = std::max(s.size, s.position);
    return true;
}

bool FileReplacement::seek(std::uint64_t position) {
    State& s = *m;
    // Held bytes go out before the move, at the position they were written for; a position past
    // size is refused.
    if (!s.isOpen() || position > s.size || !s.flush()) return false;
    s.error = s.moveTo(position);
    if (!s.error.empty()) return false;
    s.position = s.flushed = position;
    return true;
}

void FileReplacement::setExecutable() {
    m->options.executable = true;
}

const std::string& FileReplacement::error() const {
    return m->error;
}

const std::string& FileReplacement::temporaryPath() const {
    return m->temporaryPath;
}

std::string FileReplacement::commit() {
    State& s = *m;
    if (!s.isOpen()) return s.error.empty() ? s.closedReason() : s.error;
    // A failed flush abandons the temporary and returns the kept reason.
    if (!s.flush()) return s.fail(s.error);
    return s.putInPlace();
}

void FileReplacement::abandon() {
    m->abandon();
}

std::string replaceFile(const std::string& path, std::string_view bytes, const ReplaceOptions& options) {
    std::string error;
    auto file = FileReplacement::begin(path, options, &error);
    if (!file) return error;
    // A failed write needs no check here: its reason is kept, and commit returns it.
    file->write(bytes.data(), bytes.size());
    return file->commit();
}

std::string copyAndCommit(FileReplacement& file, const ReadInto& read) {
    std::vector<char> buffer(std::size_t(1) << 16);
    std::string error;
    for (;;) {
        const std::size_t n = read(buffer.data(), buffer.size(), error);
        if (n == 0 || !file.write(buffer.data(), n)) break;
    }
    // A read failure's reason is returned instead of committing; the file stays uncommitted, and
    // its destructor abandons it.
    return error.empty() ? file.commit() : error;
}

}  // namespace platform
