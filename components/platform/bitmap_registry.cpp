// Bitmap and memory device context handles.
#include "platform/bitmap_registry.h"

namespace termix::qt {

// Hands out numeric handles for images and for contexts, each context holding one selected bitmap.
// The maps and the counter are guarded by m_mutex, which the methods using them take themselves,
// except isSelectedLocked, whose caller holds it. A context starts on a shared 1 by 1 stock
// bitmap. select swaps in another and returns the old one, and a bitmap has to be swapped out
// again before deleteBitmap will remove it.
BitmapRegistry& BitmapRegistry::instance() {
    static BitmapRegistry registry;
    return registry;
}

HBITMAP BitmapRegistry::addBitmap(QImage image, QPoint hotSpot) {
    std::lock_guard lock(m_mutex);
    // Bitmaps and contexts draw from one counter, so their handles do not coincide.
    const HBITMAP handle = m_next++;
    m_bitmaps.emplace(handle, Bitmap{std::move(image), hotSpot});
    return handle;
}

bool BitmapRegistry::hasBitmap(HBITMAP handle) const {
    std::lock_guard lock(m_mutex);
    return m_bitmaps.count(handle) != 0;
}

QImage BitmapRegistry::image(HBITMAP handle) const {
    std::lock_guard lock(m_mutex);
    auto it = m_bitmaps.find(handle);
    // QImage shares pixels until written, so drawing on the result leaves the stored image as it
    // was; setImage puts changes back.
    return it == m_bitmaps.end() ? QImage() : it->second.image;
}

QPoint BitmapRegistry::hotSpot(HBITMAP handle) const {
    std::lock_guard lock(m_mutex);
    auto it = m_bitmaps.find(handle);
    return it == m_bitmaps.end() ? QPoint() : it->second.hotSpot;
}

bool BitmapRegistry::setImage(HBITMAP handle, QImage image) {
    std::lock_guard lock(m_mutex);
    auto it = m_bitmaps.find(handle);
    if (it == m_bitmaps.end()) return false;
    it->second.image = std::move(image);
    return true;
}

bool BitmapRegistry::isSelectedLocked(HBITMAP bitmap) const {
    for (const auto& [dc, held] : m_contexts)
        if (held == bitmap) return true;
    return false;
}

bool BitmapRegistry::deleteBitmap(HBITMAP handle) {
    std::lock_guard lock(m_mutex);
    // Reports success but keeps the stock bitmap, which contexts may share.
    if (handle != 0 && handle == m_stock) return true;
    if (isSelectedLocked(handle)) return false;
    return m_bitmaps.erase(handle) != 0;
}

HBITMAP BitmapRegistry::stockBitmap() {
    {
        std::lock_guard lock(m_mutex);
        if (m_stock) return m_stock;
    }
    QImage mono(1, 1, QImage::Format_Mono);
    mono.fill(0);
    const HBITMAP stock = addBitmap(mono);
    std::lock_guard lock(m_mutex);
    // addBitmap takes the mutex itself, so the lock was free meanwhile and another thread may have
    // set a stock bitmap; the first one stays.
    if (!m_stock) m_stock = stock;
    return m_stock;
}

HDC BitmapRegistry::addContext() {
    // Fetched before locking, as stockBitmap takes the mutex itself.
    const HBITMAP stock = stockBitmap();
    std::lock_guard lock(m_mutex);
    const HDC dc = m_next++;
    m_contexts.emplace(dc, stock);
    return dc;
}

bool BitmapRegistry::deleteContext(HDC dc) {
    std::lock_guard lock(m_mutex);
    return m_contexts.erase(dc) != 0;
}

std::optional<HBITMAP> BitmapRegistry::selected(HDC dc) const {
    std::lock_guard lock(m_mutex);
    auto it = m_contexts.find(dc);
    if (it == m_contexts.end()) return std::nullopt;
    return it->second;
}

HBITMAP BitmapRegistry::select(HDC dc, HBITMAP bitmap) {
    std::lock_guard lock(m_mutex);
    auto it = m_contexts.find(dc);
    if (it == m_contexts.end() || m_bitmaps.count(bitmap) == 0) return 0;
    // A bitmap can be in one context at a time; the stock bitmap in any number.
    if (bitmap != m_stock && bitmap != it->second && isSelectedLocked(bitmap)) return 0;
    const HBITMAP previous = it->second;
    it->second = bitmap;
    return previous;
}

std::size_t BitmapRegistry::bitmapCount() const {
    std::lock_guard lock(m_mutex);
    return m_bitmaps.size();
}

}  // namespace termix::qt
