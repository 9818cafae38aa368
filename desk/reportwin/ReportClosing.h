#pragma once
// Closing a report window: the questions about unsaved work (the profile being defined, a
// new or changed export template), storing the window's placement, and when the window
// may go. A close that goes ahead while one of the window's own procedures waits on a box
// or dialog deletes the window only once the last such wait is over.
namespace desk {

class frmReportView;

class ReportClosing {
public:
    explicit ReportClosing(frmReportView& window) : window_(window) {}

    // The closing's own steps; true when it goes ahead.
    bool Unload();
    // A window that cannot show anything goes at once, without questions.
    void goAtOnce();
    [[nodiscard]] bool unloaded() const { return unloaded_; }

private:
    friend class NestedWait;

    frmReportView& window_;
    bool unloaded_ = false;
    bool closing_ = false; // a question of this closing is still open
    // Nested waits (modal boxes and dialogs) running in the window's own procedures.
    int waits_ = 0;
    bool deletePending_ = false;
};

// Marks a nested wait of the window for its scope.
class NestedWait {
public:
    explicit NestedWait(frmReportView& window);
    ~NestedWait();
    NestedWait(const NestedWait&) = delete;
    NestedWait& operator=(const NestedWait&) = delete;
    // The window closed during the wait: the procedure must not go on.
    [[nodiscard]] bool windowClosed() const;

private:
    frmReportView& window_;
    ReportClosing& closing_;
};

} // namespace desk
