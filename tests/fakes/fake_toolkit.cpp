// Test double of the window toolkit.
#include "fakes/fake_toolkit.h"

#include "fakes/fake_gdi.h"

namespace termix::fakes {

// Adding an existing path replaces its contents.
void FakeToolkit::addFile(const std::u16string& path, std::string contents) { m_files[path] = std::move(contents); }

// Only the file entry goes. A picture size, unloadable mark or Kill failure set for the path
// applies again if the file is added back.
void FakeToolkit::removeFile(const std::u16string& path) { m_files.erase(path); }

std::optional<std::string> FakeToolkit::contents(const std::u16string& path) const {
    auto it = m_files.find(path);
    if (it == m_files.end()) return std::nullopt;
    return it->second;
}

void FakeToolkit::addPictureFile(const std::u16string& path, int32_t width, int32_t height,
                                 std::function<uint32_t(int32_t, int32_t)> fill) {
    // Registers the path as an existing file, because LoadPicture checks that first. Contents
    // already stored there become empty.
    addFile(path);
    m_pictures[path] = PictureSpec{width, height, std::move(fill)};
}

float FakeToolkit::TwipsPerPixelX() const {
    hit("TwipsPerPixelX");
    return twipsPerPixelX;
}
float FakeToolkit::TwipsPerPixelY() const {
    hit("TwipsPerPixelY");
    return twipsPerPixelY;
}

void FakeToolkit::DoEvents() {
    hit("DoEvents");
    ++doEventsCount;
    // Runs after the count is raised, so the callback sees the current call included.
    if (onDoEvents) onDoEvents();
}

void FakeToolkit::MsgBox(const std::u16string& text, const std::u16string& title) {
    hit("MsgBox");
    messageBoxes.push_back({text, title});
}

bool FakeToolkit::FileExists(const std::u16string& path) {
    hit("FileExists");
    return hasFile(path);
}

void FakeToolkit::Kill(const std::u16string& path) {
    hit("Kill");
    if (!hasFile(path)) throw Failure(err::kFileNotFound);
    // A missing file is reported before a scripted failure. When the scripted one is thrown, the
    // file stays and killed gets no entry.
    if (auto it = m_killFailures.find(path); it != m_killFailures.end()) throw it->second;
    m_files.erase(path);
    killed.push_back(path);
}

Picture FakeToolkit::LoadPicture(const std::u16string& path) {
    hit("LoadPicture");
    if (!hasFile(path)) throw Failure(err::kFileNotFound);
    if (m_unloadable.count(path)) throw Failure(481, u"Invalid picture");
    // Files added with addFile alone have no picture entry and load at the default size.
    int32_t w = defaultPictureWidth, h = defaultPictureHeight;
    std::function<uint32_t(int32_t, int32_t)> fill;
    if (auto it = m_pictures.find(path); it != m_pictures.end()) {
        w = it->second.width;
        h = it->second.height;
        fill = it->second.fill;
    }
    // Matches only all-lower or all-upper endings: "a.Cur" counts as an ordinary picture.
    const bool cursor = path.size() >= 4 && (path.ends_with(u".cur") || path.ends_with(u".CUR"));
    std::shared_ptr<FakePicture> picture;
    // Only a non-cursor picture with a gdi attached gets a bitmap, so attachGdi must come before
    // the load.
    if (m_gdi && !cursor) {
        picture = std::make_shared<FakePicture>(w, h, m_gdi->createBitmap(w, h, fill), 1, m_gdi, true);
    } else {
        picture = std::make_shared<FakePicture>(w, h, 0, cursor ? 3 : 1);
    }
    picture->path = path;
    return picture;
}

Font FakeToolkit::createFont() {
    hit("createFont");
    // The list shares ownership, so a test can still inspect a font after the code has dropped it.
    fonts.push_back(std::make_shared<FakeFont>());
    return fonts.back();
}

void FakeToolkit::setScreenMousePointer(int16_t pointer, Picture icon) {
    hit("setScreenMousePointer");
    screenPointer = pointer;
    screenIcon = std::move(icon);
}

}  // namespace termix::fakes
