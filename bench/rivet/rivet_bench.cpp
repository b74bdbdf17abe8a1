// RivetText speed: a 32,767-character list of 2,000 items, laid out whole and crossed by the pointer.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QMouseEvent>
#include <algorithm>
#include <cstdlib>

#include "platform/qt_font.h"
#include "rivet/rivet_text_control.h"

namespace {

using termix::qt::RivetTextControl;

constexpr int kItems = 2000;
constexpr int kLength = 32767;

// Items of mixed scripts, each followed by a blank line, filled up to exactly kLength characters.
struct ListText {
    std::u16string text;
    std::vector<std::pair<int32_t, int32_t>> items;
};

ListText makeList() {
    const std::u16string words[] = {u"good morning", u"café crème", u"доброе утро", u"שלום", u"你好", u"thank you"};
    ListText list;
    const int perItem = kLength / kItems - 4;  // text, then CR LF CR LF
    for (int i = 0; i < kItems; ++i) {
        std::u16string item = words[i % 6];
        while (int(item.size()) < perItem) item += u" x";
        item.resize(std::size_t(perItem));
        if (item.back() == u' ') item.back() = u'y';
        const int32_t start = int32_t(list.text.size());
        list.text += item;
        list.items.emplace_back(start, int32_t(list.text.size()) - 1);
        list.text += u"\r\n\r\n";
    }
    while (int(list.text.size()) < kLength) list.text += u' ';
    return list;
}

// Paints what is dirty now, rather than at the platform's next update tick.
void flushRepaints(QWidget& window) {
    QEvent request(QEvent::UpdateRequest);
    QApplication::sendEvent(&window, &request);
}

// Counts the paints the view really receives.
struct PaintCounter : QObject {
    int64_t paints = 0;
    bool eventFilter(QObject*, QEvent* e) override {
        if (e->type() == QEvent::Paint) ++paints;
        return false;
    }
};

struct Fixture {
    Fixture() : list(makeList()), control(&window, u"RivetList", {0, 0, 360, 400, 6}) {
        window.resize(400, 420);
        auto font = std::make_shared<termix::qt::QtFont>();
        font->setName(u"DejaVu Sans");
        font->setSize(12);
        control.setFont(font);
        control.setText(list.text);
        int32_t id = 1;
        for (auto [start, end] : list.items) control.AddLink(start, end, 1, id++);
        control.setLinkSwitch2(1);
        // What the window does: highlight on entering; on leaving, reset the range and link it again.
        control.bindEvents({[this](int32_t, int32_t, int32_t s, int32_t e) { control.HighlightRange(s, e); },
                            [this](int32_t id, int32_t, int32_t s, int32_t e) {
                                control.ResetRange(s, e);
                                control.AddLink(s, e, 1, id);
                            },
                            {}});
        window.show();
        QApplication::processEvents();
    }
    ListText list;
    QWidget window;
    RivetTextControl control;
};

void BM_LayOutWholeList(benchmark::State& state) {
    Fixture f;
    auto* view = f.control.view();
    int width = 360;
    for (auto _ : state) {
        width = width == 360 ? 359 : 360;  // a width change forces a full layout
        view->resize(width, 400);
        benchmark::DoNotOptimize(view->layout().lineCount());
    }
    state.counters["lines"] = view->layout().lineCount();
}
BENCHMARK(BM_LayOutWholeList)->Unit(benchmark::kMillisecond);

void BM_PointerMoveWithRepaint(benchmark::State& state) {
    Fixture f;
    auto* view = f.control.view();
    f.control.ScrollLines(int16_t(state.range(0)));
    int y = 0;
    int x = 20;
    for (auto _ : state) {
        y = (y + 7) % 400;
        x = 20 + (y * 13) % 300;
        QMouseEvent move(QEvent::MouseMove, QPointF(x, y), view->mapToGlobal(QPointF(x, y)), Qt::NoButton,
                         Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(view, &move);
        QApplication::processEvents();
        flushRepaints(f.window);
    }
}
BENCHMARK(BM_PointerMoveWithRepaint)->Arg(0)->Arg(1000)->Arg(3000)->Unit(benchmark::kMicrosecond);

// One pixel at a time along the first item: the link stays the same, so a move should cost
// no more than Qt's own event delivery (hit tests: cached moves are those inside a character).
void BM_PointerMoveAlongOneLink(benchmark::State& state) {
    Fixture f;
    auto* view = f.control.view();
    const QRectF item = view->layout().rangeRects(f.list.items[0].first, f.list.items[0].second).front();
    const qreal y = item.center().y();
    qreal x = item.left() + 2;
    int64_t moves = 0, cached = 0;
    PaintCounter counter;
    view->installEventFilter(&counter);
    for (auto _ : state) {
        x = x + 1 < item.right() - 2 ? x + 1 : item.left() + 2;
        const QPointF at(x, y);
        QMouseEvent move(QEvent::MouseMove, at, view->mapToGlobal(at), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(view, &move);
        ++moves;
        cached += view->lastMoveWasCached();
    }
    state.counters["cached/move"] = double(cached) / double(std::max<int64_t>(1, moves));
    state.counters["paints/move"] = double(counter.paints) / double(std::max<int64_t>(1, moves));
}
BENCHMARK(BM_PointerMoveAlongOneLink)->Unit(benchmark::kMicrosecond);

// Every move changes the link: leave, enter, the window's highlight and reset, and two repaints.
void BM_PointerMoveBetweenLinks(benchmark::State& state) {
    Fixture f;
    auto* view = f.control.view();
    const auto& layout = view->layout();
    const QPointF a = layout.rangeRects(f.list.items[0].first, f.list.items[0].second).front().center();
    const QPointF b = layout.rangeRects(f.list.items[1].first, f.list.items[1].second).front().center();
    bool first = true;
    PaintCounter counter;
    view->installEventFilter(&counter);
    int64_t moves = 0;
    for (auto _ : state) {
        const QPointF at = first ? a : b;
        first = !first;
        QMouseEvent move(QEvent::MouseMove, at, view->mapToGlobal(at), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(view, &move);
        QApplication::processEvents();
        flushRepaints(f.window);
        ++moves;
    }
    state.counters["paints/move"] = double(counter.paints) / double(std::max<int64_t>(1, moves));
}
BENCHMARK(BM_PointerMoveBetweenLinks)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
