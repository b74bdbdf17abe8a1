// The base of every recording decorator: the inner object (owned or borrowed) and its recorder;
// RecordingControl adds the standard control members shared by all windowed controls.
#pragma once

#include <memory>
#include <string>

#include "platform/control.h"
#include "recording/recorder.h"

namespace termix::recording {

template <typename I>
class Decorator : public I {
public:
    Decorator(std::unique_ptr<I> inner, std::string name, CallLog& log)
        : m_owned(std::move(inner)), m_inner(*m_owned), m_rec(std::move(name), log) {}
    Decorator(I& inner, std::string name, CallLog& log) : m_inner(inner), m_rec(std::move(name), log) {}

    // The wrapped object.
    I& inner() const { return m_inner; }

protected:
    // Stays null for a borrowed object. It must be declared before m_inner, because members
    // initialise in declaration order and m_inner is bound to *m_owned.
    std::unique_ptr<I> m_owned;
    I& m_inner;
    Recorder m_rec;
};

// The base depends on I, so its members are found only through this->. A control whose interface
// lacks one of these members cannot use this class, since each is marked override.
template <typename I>
class RecordingControl : public Decorator<I> {
public:
    using Decorator<I>::Decorator;

    float Left() const override { return this->m_rec.get("Left", [&] { return this->m_inner.Left(); }); }
    void setLeft(float v) override { this->m_rec.set("Left", v, [&] { this->m_inner.setLeft(v); }); }
    float Top() const override { return this->m_rec.get("Top", [&] { return this->m_inner.Top(); }); }
    void setTop(float v) override { this->m_rec.set("Top", v, [&] { this->m_inner.setTop(v); }); }
    float Width() const override { return this->m_rec.get("Width", [&] { return this->m_inner.Width(); }); }
    void setWidth(float v) override { this->m_rec.set("Width", v, [&] { this->m_inner.setWidth(v); }); }
    float Height() const override { return this->m_rec.get("Height", [&] { return this->m_inner.Height(); }); }
    void setHeight(float v) override { this->m_rec.set("Height", v, [&] { this->m_inner.setHeight(v); }); }
    bool Visible() const override { return this->m_rec.get("Visible", [&] { return this->m_inner.Visible(); }); }
    void setVisible(bool v) override { this->m_rec.set("Visible", v, [&] { this->m_inner.setVisible(v); }); }
    void ZOrder(int16_t position) override {
        this->m_rec.call("ZOrder", [&] { this->m_inner.ZOrder(position); }, position);
    }
    HWND hWnd() const override { return this->m_rec.get("hWnd", [&] { return this->m_inner.hWnd(); }); }
};

}  // namespace termix::recording
