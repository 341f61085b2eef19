// What only a window can do for the editor's session: a message or a
// question, a file name, and the other windows (splash, About, the saving
// indicator, the wizards, the preview, a palette, the status line). The main
// window gives the real ones; what a window does not give does nothing, and
// messages and file dialogs still reach the person through the platform's
// seam.
#pragma once

#include <functional>
#include <optional>
#include <string>

#include "platform/Services.h"

namespace editor {

class SessionWindows {
public:
    virtual ~SessionWindows() = default;

    // A message box with the program's caption; the answer (platform::Res...).
    virtual int message(const std::string& text, int kind, int buttons);
    // The Open and Save As dialogs; nullopt when the person cancelled.
    virtual std::optional<std::string> chooseOpenName(const platform::FileDialogRequest& request);
    virtual std::optional<std::string> chooseSaveName(const platform::FileDialogRequest& request);

    // Start-up: the splash, which calls `closedByTimer` when its timer
    // (`closeAfterMs`) closes it.
    virtual void showSplash(int /*closeAfterMs*/, std::function<void()> /*closedByTimer*/) {}
    // Help > About: the splash as a modal About box.
    virtual void showAbout() {}
    // The saving indicator: shown with a text; then given its last text and
    // the time after which it closes, or closed at once.
    virtual void showIndicator(const std::string& /*text*/) {}
    virtual void finishIndicator(const std::string& /*text*/, int /*closeAfterMs*/) {}
    virtual void closeIndicator() {}
    // The wizards, modally. The autorun wizard gives false when it failed.
    virtual void menuWizard() {}
    virtual bool autorunWizard() { return true; }
    virtual void commandWizard() {}
    // The preview window: made at start-up, redrawn after a change it does
    // not follow by itself.
    virtual void createPreview() {}
    virtual void drawPreview() {}
    // Its button `n` takes the keyboard, or shows a caption as it is typed
    // (UTF-8); its picture area shows frame `n` (the animation).
    virtual void focusPreviewButton(int /*n*/) {}
    virtual void setPreviewCaption(int /*n*/, const std::string& /*caption*/) {}
    virtual void showPreviewFrame(int /*n*/) {}
    // Whether the preview is shown; none is, where a window gives none.
    virtual bool previewVisible() { return false; }
    // The Button Properties palette, opened where it is collapsed, as Add
    // Button opens it.
    virtual void showButtonPalette() {}
    // The main window's status line (empty: nothing to tell).
    virtual void showStatus(const std::string& /*text*/) {}
    // Runs `work` that may take seconds (decoding a large photograph) and
    // returns when it is done. A window runs it off its thread and keeps
    // painting, with the busy cursor; without one it simply runs.
    virtual void runLongWork(const std::function<void()>& work) { work(); }
};

// Passes every request on to `inner`: a test overrides the few it watches.
class ForwardingWindows : public SessionWindows {
public:
    explicit ForwardingWindows(SessionWindows& inner) : m_inner(inner) {}

    int message(const std::string& text, int kind, int buttons) override {
        return m_inner.message(text, kind, buttons);
    }
    std::optional<std::string> chooseOpenName(const platform::FileDialogRequest& request) override {
        return m_inner.chooseOpenName(request);
    }
    std::optional<std::string> chooseSaveName(const platform::FileDialogRequest& request) override {
        return m_inner.chooseSaveName(request);
    }
    void showSplash(int closeAfterMs, std::function<void()> closedByTimer) override {
        m_inner.showSplash(closeAfterMs, std::move(closedByTimer));
    }
    void showAbout() override { m_inner.showAbout(); }
    void showIndicator(const std::string& text) override { m_inner.showIndicator(text); }
    void finishIndicator(const std::string& text, int closeAfterMs) override {
        m_inner.finishIndicator(text, closeAfterMs);
    }
    void closeIndicator() override { m_inner.closeIndicator(); }
    void menuWizard() override { m_inner.menuWizard(); }
    bool autorunWizard() override { return m_inner.autorunWizard(); }
    void commandWizard() override { m_inner.commandWizard(); }
    void createPreview() override { m_inner.createPreview(); }
    void drawPreview() override { m_inner.drawPreview(); }
    void focusPreviewButton(int n) override { m_inner.focusPreviewButton(n); }
    void setPreviewCaption(int n, const std::string& caption) override {
        m_inner.setPreviewCaption(n, caption);
    }
    void showPreviewFrame(int n) override { m_inner.showPreviewFrame(n); }
    bool previewVisible() override { return m_inner.previewVisible(); }
    void showButtonPalette() override { m_inner.showButtonPalette(); }
    void showStatus(const std::string& text) override { m_inner.showStatus(text); }
    void runLongWork(const std::function<void()>& work) override { m_inner.runLongWork(work); }

private:
    SessionWindows& m_inner;
};

}  // namespace editor
