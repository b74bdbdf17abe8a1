// Test double of the window toolkit: a set of existing files, pictures loaded from them,
// message boxes and the message pump counted, fonts and the screen pointer kept.
#pragma once

#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "fakes/fake_base.h"
#include "fakes/fake_picture.h"
#include "platform/toolkit.h"

namespace termix::fakes {

class FakeGdi;

class FakeToolkit final : public IToolkit, public FakeBase {
public:
    struct MessageBox {
        std::u16string text, title;
    };

    // ---- Test set-up ----
    void addFile(const std::u16string& path, std::string contents = "");
    void removeFile(const std::u16string& path);
    bool hasFile(const std::u16string& path) const { return m_files.count(path) != 0; }
    // The contents of an existing file, or nothing.
    std::optional<std::string> contents(const std::u16string& path) const;
    // An existing picture file of the given size; with a gdi attached its bitmap is fill(x, y).
    void addPictureFile(const std::u16string& path, int32_t width, int32_t height,
                        std::function<uint32_t(int32_t, int32_t)> fill = {});
    // The file exists but LoadPicture (and a cursor load) rejects it.
    void markUnloadable(const std::u16string& path) { m_unloadable.insert(path); }
    bool isLoadable(const std::u16string& path) const { return hasFile(path) && !m_unloadable.count(path); }
    // Kill of that path throws failure (e.g. Failure(75) for a file in use).
    void failKill(const std::u16string& path, Failure failure) { m_killFailures.insert_or_assign(path, failure); }
    // Pictures become real bitmaps of gdi (so that they can be clipped).
    void attachGdi(FakeGdi* gdi) { m_gdi = gdi; }

    // ---- IToolkit ----
    float TwipsPerPixelX() const override;
    float TwipsPerPixelY() const override;
    void DoEvents() override;
    void MsgBox(const std::u16string& text, const std::u16string& title) override;
    bool FileExists(const std::u16string& path) override;
    void Kill(const std::u16string& path) override;
    Picture LoadPicture(const std::u16string& path) override;
    Font createFont() override;
    void setScreenMousePointer(int16_t pointer, Picture icon) override;

    // ---- State ----
    float twipsPerPixelX = 15, twipsPerPixelY = 15;
    int doEventsCount = 0;
    std::function<void()> onDoEvents;  // runs inside every DoEvents (queued events of a test)
    std::vector<MessageBox> messageBoxes;
    std::vector<std::u16string> killed;
    int32_t defaultPictureWidth = 32, defaultPictureHeight = 32;
    std::vector<std::shared_ptr<FakeFont>> fonts;  // every font created, in order
    int16_t screenPointer = 0;
    Picture screenIcon;

private:
    struct PictureSpec {
        int32_t width, height;
        std::function<uint32_t(int32_t, int32_t)> fill;
    };
    std::map<std::u16string, std::string> m_files;
    std::map<std::u16string, PictureSpec> m_pictures;
    std::set<std::u16string> m_unloadable;
    std::map<std::u16string, Failure> m_killFailures;
    FakeGdi* m_gdi = nullptr;
};

}  // namespace termix::fakes
