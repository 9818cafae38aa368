#pragma once
// Services that only record for tests: beeps, help requests, program starts.
#include "platform/ui/Beep.h"
#include "platform/ui/Help.h"
#include "platform/ui/Process.h"

#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

namespace qvtest {

class BeepCounter : public ui::BeepService {
public:
    void beep() override { ++count_; }
    int count() const { return count_; }

private:
    int count_ = 0;
};

class RecordingHelp : public ui::HelpService {
public:
    void show(const ui::HelpRequest& request) override { requests_.push_back(request); }
    const std::vector<ui::HelpRequest>& requests() const { return requests_; }

private:
    std::vector<ui::HelpRequest> requests_;
};

class RecordingLauncher : public ui::ProcessLauncher {
public:
    struct Start {
        QString program; // the opener for a document ("" for the desktop's)
        QStringList arguments;
    };
    bool startProgram(const QString& program, const QStringList& arguments, qint64* pid) override;
    // Recorded as the opener started with the path ("" for the desktop's).
    bool openDocument(const QString& opener, const QString& path, int* exitStatus,
                      qint64* pid) override;
    const std::vector<Start>& starts() const { return starts_; }
    // What the calls answer (true at first).
    void setResult(bool result) { result_ = result; }
    // The exit status a waited-for opener answers (0 at first).
    void setExitStatus(int status) { exitStatus_ = status; }
    // The process id the calls answer for the program they started (at first 4242 for a
    // program, 0 for an opener).
    void setPid(qint64 pid) { pid_ = pid; }

private:
    std::vector<Start> starts_;
    bool result_ = true;
    int exitStatus_ = 0;
    std::optional<qint64> pid_;
};

} // namespace qvtest
