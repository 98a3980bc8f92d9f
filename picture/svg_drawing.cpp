#include "picture/svg_drawing.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QImageReader>

#include <condition_variable>
#include <memory>
#include <mutex>
#include <thread>

namespace ct::picture {
namespace {

struct Job {
    QByteArray text;
    QRect shown;
    SvgDrawing result;
    bool done = false;
};

// One drawing thread for the whole program; the jobs it is given are shared with the waiter,
// which may give up on one and go.
class Drawer {
  public:
    ~Drawer() { finish(); }

    // Waits for a drawing still under way: it must not outlive the application it draws with.
    void finish() {
        {
            std::lock_guard lock(m_mutex);
            m_stopping = true;
        }
        m_wake.notify_all();
        if (m_thread.joinable()) m_thread.join();
        std::lock_guard lock(m_mutex);
        m_stopping = false;
        if (m_job && !m_job->done) m_job.reset();  // given up on, never started
    }

    SvgDrawing draw(const QByteArray& text, QRect shown, std::chrono::milliseconds budget) {
        std::unique_lock lock(m_mutex);
        if (m_job && !m_job->done) return {QImage(), QSize(), SvgDrawn::Busy};
        if (!m_thread.joinable()) m_thread = std::thread([this] { run(); });
        auto job = std::make_shared<Job>();
        job->text = text;
        job->shown = shown;
        m_job = job;
        m_wake.notify_all();
        if (!m_done.wait_for(lock, budget, [&] { return job->done; }))
            return {QImage(), QSize(), SvgDrawn::TooSlow};
        return job->result;
    }

  private:
    void run() {
        std::unique_lock lock(m_mutex);
        for (;;) {
            m_wake.wait(lock, [this] { return m_stopping || (m_job && !m_job->done); });
            if (m_stopping) return;
            const std::shared_ptr<Job> job = m_job;
            lock.unlock();
            SvgDrawing result = draw_now(job->text, job->shown);
            lock.lock();
            job->result = std::move(result);
            job->done = true;
            m_done.notify_all();
        }
    }

    static SvgDrawing draw_now(const QByteArray& text, QRect shown) {
        QBuffer buffer;
        buffer.setData(text);
        buffer.open(QIODevice::ReadOnly);
        QImageReader reader(&buffer, "svg");
        const QSize size = reader.size();
        const QRect part = shown.intersected(QRect(QPoint(0, 0), size));
        if (size.isValid() && part.size() != size) reader.setClipRect(part);
        return {reader.read(), size, SvgDrawn::InTime};
    }

    std::mutex m_mutex;
    std::condition_variable m_wake;
    std::condition_variable m_done;
    std::shared_ptr<Job> m_job;
    bool m_stopping = false;
    std::thread m_thread;
};

Drawer& drawer() {
    static Drawer one;
    return one;
}

}  // namespace

SvgDrawing draw_svg(const QByteArray& text, QRect shown, std::chrono::milliseconds budget) {
    static const bool finishes_with_the_application = [] {
        if (QCoreApplication* app = QCoreApplication::instance())
            QObject::connect(app, &QCoreApplication::aboutToQuit, app, finish_drawing);
        return true;
    }();
    (void)finishes_with_the_application;
    return drawer().draw(text, shown, budget);
}

void finish_drawing() { drawer().finish(); }

}  // namespace ct::picture
