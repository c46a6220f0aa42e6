// A thread of its own for one long job at a time, whose end is handed back to the
// user-interface thread.
#pragma once

#include <functional>
#include <memory>
#include <thread>

class QObject;

class Worker {
  public:
    virtual ~Worker() = default;
    /// Runs `job` away from the user-interface thread; afterwards `finished` runs on the
    /// thread of `receiver`, from its event loop, unless `receiver` has been destroyed. A job
    /// still running is waited for first: one job at a time.
    virtual void Start(std::function<void()> job, QObject* receiver,
                       std::function<void()> finished) = 0;
    /// Returns once the job has returned; its `finished` still comes later, from the loop.
    virtual void Wait() = 0;
};

/// Runs `call` on the thread of `receiver`, from its event loop, unless `receiver` has been
/// destroyed by then; a job may call it from its own thread to report how far it has come.
void PostToLoop(QObject* receiver, std::function<void()> call);

/// Each job on a new thread, joined by Wait or by the destructor.
class ThreadWorker : public Worker {
  public:
    ThreadWorker() = default;
    ~ThreadWorker() override;
    ThreadWorker(const ThreadWorker&) = delete;
    ThreadWorker& operator=(const ThreadWorker&) = delete;

    void Start(std::function<void()> job, QObject* receiver,
               std::function<void()> finished) override;
    void Wait() override;

  private:
    std::thread thread_;
};

/// Makes the workers of the views: threads on the desktop, stand-ins in tests.
class WorkerFactory {
  public:
    virtual ~WorkerFactory() = default;
    virtual std::unique_ptr<Worker> Create() = 0;
};

class ThreadWorkerFactory : public WorkerFactory {
  public:
    std::unique_ptr<Worker> Create() override { return std::make_unique<ThreadWorker>(); }
};
