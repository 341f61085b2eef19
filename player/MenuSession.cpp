/*
 * Holds the menu session shared by both player windows. Start-up reads the package index and
 * err.txt, opens the first packaged menu and plays the start sound. Opening a menu goes through
 * OpenPackageMember, TakeMenu and ReportMenu, and the timers call NextFrame and NextTitle. Every
 * sound passes through PlayEventSound, which prefers a file beside the player to the built-in
 * sound. InitPlayerValues must run before FormCreate, because most steps read model::Program().
 */
#include "player/MenuSession.h"

#include <algorithm>
#include <chrono>
#include <ctime>
#include <filesystem>
#include <fstream>

#include "model/AnsiText.h"
#include "model/CorvexUtils.h"
#include "model/Limits.h"
#include "model/MenuFormat.h"
#include "model/MenuStream.h"
#include "model/Package.h"
#include "model/mdlfilebin.h"
#include "platform/Services.h"
#include "player/MessageSwitches.h"

namespace player {

namespace {

void processEvents() {
    platform::events().processEvents();
}

}  // namespace

// localtime counts years from 1900 and months from 0; a failed conversion leaves the date at zero.
model::CalendarDate LocalToday() {
    const std::time_t now = std::time(nullptr);
    const std::tm* local = std::localtime(&now);
    if (!local) return {};
    return {local->tm_year + 1900, local->tm_mon + 1, local->tm_mday};
}

model::ProgramValues MenuSession::PlayerValues() {
    return model::ProgramValuesOf(model::PackageHolder(platform::systemInfo().programFile()));
}

void MenuSession::InitPlayerValues() {
    model::SetProgramValues(PlayerValues());
}

void MenuSession::FormCreate() {
    loadIcon();
    TitleScroll.text.clear();
    LoadBuiltInSounds();
    // Without a package index there is no menu to open. ReadPackage has already shown the error
    // and played the exit sound.
    if (!ReadPackage()) return endApplication();
    ReadMessageSwitches();
    BinMenuOpen(Package.PackNames[0]);
    // Pending events, such as painting the new menu, are handled before the start sound.
    platform::events().processEvents();
    PlayEventSound(model::SoundEvent::Start, CurrentMenu, 0, false);
    SeedRandom();
}

bool MenuSession::ReadPackage() {
    if (auto index = model::ReadPackageIndex(model::Program().PlayerFileName)) {
        Package = std::move(*index);
        return true;
    }
    model::ShowMessageBox("Error in loading internal menu.", platform::MsgError, platform::BtnOK, 0, -1,
                          model::Program().AppTitle);
    Form_Unload();
    return false;
}

void MenuSession::ReadMessageSwitches() {
    State.ShowNotFoundMsg = true;
    State.ShowNoViewerMsg = true;
    // An empty path means no err.txt, and both switches stay on.
    const std::string path = model::findInFolder(model::Program().ProgramFolder, "err.txt");
    if (path.empty()) return;
    constexpr std::streamsize kMaxSwitchesFile = model::limits::kMaxSwitchesFile;
    std::string content(static_cast<std::size_t>(kMaxSwitchesFile), '\0');
    std::ifstream in(std::filesystem::path(std::u8string(path.begin(), path.end())), std::ios::binary);
    in.read(content.data(), kMaxSwitchesFile);
    // A short read fails the stream, so gcount tells how many bytes arrived. A full read keeps all
    // kMaxSwitchesFile bytes, and a longer file is cut there.
    content.resize(in ? static_cast<std::size_t>(kMaxSwitchesFile) : static_cast<std::size_t>(in.gcount()));
    const MessageSwitches switches = parseMessageSwitches(content);
    State.ShowNotFoundMsg = switches.showNotFound;
    State.ShowNoViewerMsg = switches.showNoViewer;
    // Switches before the bad line are already applied; the warning only reports the line.
    if (switches.badLine != 0)
        model::ShowMessageBox(messageSwitchesError(path, switches), platform::MsgWarning, platform::BtnOK, 0,
                              -1, model::Program().AppTitle);
}

void MenuSession::SeedRandom() {
    m_random.seed(static_cast<std::mt19937::result_type>(
        std::chrono::high_resolution_clock::now().time_since_epoch().count()));
}

std::unique_ptr<model::MenuFile> MenuSession::OpenPackageMember(std::string& member) {
    model::OpenedMenuStream opened =
        model::OpenMenuStream(model::Program().PlayerFileName, model::Program().ProgramFolder, false, false);
    // The window is hidden even when the stream cannot be opened or the member is not found.
    hideMenu();
    if (!opened || !model::SeekPackageMember(Package, *opened, member)) return nullptr;
    return std::move(opened.MenuStream);
}

void MenuSession::MenuNotRead() {
    model::ShowMessageBox(model::kMenuNotReadMessage, platform::MsgError, platform::BtnOK, 0, -1,
                          model::Program().AppTitle);
    // MenuReady tells whether a menu was already on screen; while the first menu is being opened
    // nothing is shown again.
    if (MenuReady) showMenuAgain();
}

void MenuSession::TakeMenu(const std::string& name, const model::TMenuDoc& doc) {
    // Counts from the file are clamped to the arrays, so a count of 25 copies only the buttons
    // that fit.
    ButtonCount = std::clamp(doc.ButtonCount, 0, model::kMaxButtons);
    FrameCount = std::clamp(doc.FrameCount, 0, model::kMaxFrames);
    CurrentMenu = name;
    Title = doc.Title;
    AnimateTitle = doc.AnimateTitle;
    ButtonGap = doc.ButtonGap;
    AnimationMode = doc.AnimationMode;
    FrameDelay = doc.FrameDelay;
    Position = doc.Position;
    ExpiryYear = doc.ExpiryYear;
    ExpiryMonth = doc.ExpiryMonth;
    ExpiryDay = doc.ExpiryDay;
    ExpiryMessage = doc.ExpiryMessage;
    // The check runs each time a menu is read, against today's local date.
    if (model::expiryNoticeDue(ExpiryYear, ExpiryMonth, ExpiryDay, ExpiryMessage, LocalToday()))
        model::ShowMessageBox(ExpiryMessage, platform::MsgInformation, platform::BtnOK, 0, -1,
                              "Expiration Information");
    // Slots past ButtonCount keep the previous menu's buttons; Layout only spans the first
    // ButtonCount.
    for (int i = 0; i < ButtonCount; ++i)
        MenuButtons[static_cast<std::size_t>(i)] = doc.Buttons[static_cast<std::size_t>(i)];
}

void MenuSession::ReportMenu(const std::string& name, bool broughtWithin, bool dataError) {
    if (broughtWithin)
        model::ShowMessageBox(model::SizesBroughtWithinMessage(name), platform::MsgInformation,
                              platform::BtnOK, 0, -1, model::Program().AppTitle);
    if (dataError)
        model::ShowMessageBox(model::kBinaryDataErrorMessage, platform::MsgWarning, platform::BtnOK);
}

model::MenuLayout MenuSession::Layout(model::Size firstFrame) const {
    // Both players lay out a picture larger than a menu's image in its own
    // proportions.
    return model::layoutMenu(model::shownPictureSize(firstFrame),
                             std::span(MenuButtons.data(), static_cast<std::size_t>(ButtonCount)), ButtonGap);
}

model::Point MenuSession::Placement(int position, model::Size outer) const {
    const platform::ScreenSize screen = platform::systemInfo().primaryScreen();
    return model::placeWindow(position, {screen.width, screen.height}, outer);
}

model::AnimationStep MenuSession::NextFrame() {
    // The draw is a real in [0, 1), the range animationStep expects for mode 1.
    std::uniform_real_distribution<double> uniform(0.0, 1.0);
    return model::animationStep(Animation, AnimationMode, FrameCount, uniform(m_random));
}

std::string MenuSession::NextTitle() {
    // The title is read on the first tick only: it may be long.
    return model::titleScrollStep(TitleScroll,
                                  TitleScroll.text.empty() ? model::AnsiToUtf8(Title) : std::string());
}

void MenuSession::PlayEventSound(model::SoundEvent event, const std::string& menu, int n, bool wait) {
    if (auto file = model::chooseSoundFile(event, model::Program().ProgramFolder, menu, n))
        platform::sound().playFile(*file, wait);
    else
        PlayBuiltInSound(event);
}

void MenuSession::SelBtn(int n) {
    // Selecting guards against re-entry through processEvents while the select sound starts.
    if (n == LastSelected || Selecting) return;
    Selecting = true;
    PlayEventSound(model::SoundEvent::Select, CurrentMenu, n, false);
    LastSelected = n;
    processEvents();
    Selecting = false;
}

const model::TMenuButton& MenuSession::menuButton(int n) {
    // n is 1-based; at() throws std::out_of_range for n outside the array.
    return MenuButtons.at(static_cast<std::size_t>(n - 1));
}

void MenuSession::PlayClickSound(int n, bool wait) {
    PlayEventSound(model::SoundEvent::Click, CurrentMenu, n, wait);
    // Handles pending events a hundred times after the click sound starts.
    for (int i = 0; i < 100; ++i) processEvents();
}

void MenuSession::PlayChangeSound(const std::string& menu) {
    // Passes the new menu's name and waits for the change sound to finish.
    PlayEventSound(model::SoundEvent::Change, menu, 0, true);
}

void MenuSession::Form_Unload() {
    processEvents();
    PlayEventSound(model::SoundEvent::Exit, CurrentMenu, 0, true);
}

PlayerState& MenuSession::playerState() {
    return State;
}

const model::PackageIndex& MenuSession::packageIndex() {
    return Package;
}

}  // namespace player
