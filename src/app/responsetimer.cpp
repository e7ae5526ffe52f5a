// ResponseTimer: the time from a user action to its outcome on the screen.
#include "app/responsetimer.h"

#include <QCoreApplication>
#include <QEvent>
#include <QKeyEvent>
#include <QKeySequence>
#include <QWidget>
#include <QWindow>

namespace statrix {

namespace {
ResponseTimer* activeTimer = nullptr;

bool IsModifier(int key) {
    return key == Qt::Key_Shift || key == Qt::Key_Control || key == Qt::Key_Alt ||
           key == Qt::Key_Meta || key == Qt::Key_AltGr;
}
} // namespace

ResponseTimer* ResponseTimer::FromEnvironment(QWidget* window, QWidget* view) {
    const QByteArray target = qgetenv("STATRIX_TIMING");
    if (target.isEmpty() || window == nullptr || view == nullptr) return nullptr;
    std::FILE* out = target == "-" ? stderr : std::fopen(target.constData(), "a");
    if (out == nullptr) return nullptr;
    return new ResponseTimer(window, view, out);
}

ResponseTimer::ResponseTimer(QWidget* window, QWidget* view, std::FILE* out)
    : QObject(window), window_(window), view_(view), out_(out) {
    clock_.start();
    activeTimer = this;
    // Input events are seen where the application hands them out, before any widget acts.
    QCoreApplication::instance()->installEventFilter(this);
}

ResponseTimer::~ResponseTimer() {
    if (activeTimer == this) activeTimer = nullptr;
    if (QCoreApplication::instance() != nullptr)
        QCoreApplication::instance()->removeEventFilter(this);
    if (out_ != stderr) std::fclose(out_);
}

void ResponseTimer::Mark(const QString& what) {
    if (activeTimer != nullptr) activeTimer->Start(what);
}

void ResponseTimer::Start(const QString& what) {
    what_ = what;
    started_ = clock_.nsecsElapsed();
    viewDone_ = -1;
}

void ResponseTimer::Deliver(QObject* watched, QEvent* event) {
    // Events sent while this one is handled (the paints inside a window update) pass the filter
    // as usual; only this event itself goes through unfiltered.
    QEvent* outer = delivering_;
    delivering_ = event;
    QCoreApplication::sendEvent(watched, event);
    delivering_ = outer;
}

bool ResponseTimer::eventFilter(QObject* watched, QEvent* event) {
    if (event == delivering_) return false;
    switch (event->type()) {
    case QEvent::ShortcutOverride: // a key that may be a shortcut, which then never comes
    case QEvent::KeyPress:         // as a key press
    case QEvent::MouseButtonPress: {
        // Every widget on the way (editor, view, window) sees the same event: its first
        // delivery starts the action.
        auto* input = static_cast<QInputEvent*>(event);
        if (!watched->isWidgetType() || input->timestamp() == lastInput_) break;
        lastInput_ = input->timestamp();
        if (event->type() == QEvent::MouseButtonPress)
            Start(QStringLiteral("click"));
        else if (auto* key = static_cast<QKeyEvent*>(event);
                 !key->isAutoRepeat() && !IsModifier(key->key()))
            // A shortcut's modifiers go down first; the action starts with its key.
            Start(QKeySequence(key->keyCombination()).toString());
        break;
    }
    case QEvent::Paint:
        if (watched == view_ && started_ >= 0 && viewDone_ < 0) {
            Deliver(watched, event);
            viewDone_ = clock_.nsecsElapsed();
            return true;
        }
        break;
    case QEvent::UpdateRequest:
    case QEvent::Expose:
        // The window's update (or its first showing) paints the dirty widgets and flushes
        // them to the screen within its handling, on the widget or on its native window.
        if (started_ >= 0 && (watched == window_ || watched == window_->windowHandle())) {
            Deliver(watched, event);
            if (viewDone_ >= 0 && delivering_ == nullptr) {
                const qint64 end = clock_.nsecsElapsed();
                std::fprintf(out_, "%s\t%.3f\t%.3f\n", qPrintable(what_),
                             static_cast<double>(viewDone_ - started_) / 1e6,
                             static_cast<double>(end - started_) / 1e6);
                std::fflush(out_);
                started_ = -1;
            }
            return true;
        }
        break;
    default:
        break;
    }
    return false;
}

} // namespace statrix
