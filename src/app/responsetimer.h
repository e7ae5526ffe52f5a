// ResponseTimer: with the environment variable STATRIX_TIMING set, the window logs how long each
// user action took until its outcome was on the screen. An action is a key press, a mouse press
// or a mark the window sets itself (the document named on the command line being opened); it
// ends with the end of the next paint of the watched view (the result table), and with the end
// of the window update that contained that paint. One line per action:
//
//   <what>\t<ms to the end of the view's paint>\t<ms to the end of the window update>
//
// STATRIX_TIMING names the file the lines are appended to ("-": standard error). Without it no
// timer exists and nothing is watched.
#pragma once

#include <QElapsedTimer>
#include <QObject>
#include <QString>

#include <cstdio>

class QWidget;

namespace statrix {

class ResponseTimer : public QObject {
public:
    // The timer for `window` watching `view`'s paints, when STATRIX_TIMING is set; else null.
    static ResponseTimer* FromEnvironment(QWidget* window, QWidget* view);
    ~ResponseTimer() override;

    // Starts an action named `what` now (no effect without a timer).
    static void Mark(const QString& what);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    ResponseTimer(QWidget* window, QWidget* view, std::FILE* out);
    void Start(const QString& what);
    // Delivers `event` to `watched` from inside the filter, so that the time after it is the end
    // of its handling.
    void Deliver(QObject* watched, QEvent* event);

    QWidget* window_;
    QWidget* view_;
    std::FILE* out_;
    QElapsedTimer clock_;
    QString what_;
    qint64 started_ = -1;          // ns of the pending action; -1 when none
    qint64 viewDone_ = -1;         // ns at the end of the view's paint for that action
    QEvent* delivering_ = nullptr; // the event Deliver() is handing over
    quint64 lastInput_ = 0;        // time stamp of the last input event seen
};

} // namespace statrix
