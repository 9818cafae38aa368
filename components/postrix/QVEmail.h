#pragma once
// QVEmail: sends one file as a mail attachment. The file is local, or is first fetched
// over HTTP from the named web server into a folder of the send's own inside the
// temporary directory, which goes with the download after the send. The message then
// goes through the mail hand-off: the desktop's composer when the machine's default
// mail program is the one the desktop-client path stands for, else the compose dialog
// that sends by SMTP or sendmail. Failures are kept for LastError and ErrorsFound.
#include "components/postrix/DownloadFolder.h"
#include "components/postrix/PostrixTypes.h"
#include "platform/com/Object.h"

#include <cstdio>
#include <memory>
#include <optional>
#include <string>

namespace postrix {

class QVEmail : public com::Object<QVEmail, IQVEmail> {
public:
    QVEmail();
    ~QVEmail() override;

    HRESULT put_ServerAttPath(BSTR newVal) override;
    HRESULT DoEmailWithAttachment() override;
    HRESULT get_LastError(BSTR* pVal) override;
    HRESULT put_ServerName(BSTR newVal) override;
    HRESULT get_ErrorsFound(std::int32_t* pVal) override;
    HRESULT put_Trace(std::int32_t newVal) override;
    HRESULT put_HTTP_MetaPath(BSTR newVal) override;

private:
    struct FileCloser {
        void operator()(std::FILE* file) const { std::fclose(file); }
    };

    void SendAttachment();
    bool RetrieveAttachment();
    bool PrepareDownloadNames();
    bool SendMail();
    bool IsOutlookDefaultClient() const;
    bool UseOutlookClient();
    bool UseMAPIClient();
    void SetError(const std::string& text);
    void FindTempDirectory();
    void WriteTrace(const std::string& text);

    // Strings are UTF-8, the file system's encoding (QVEmail.cpp).
    std::string m_strServerAttPath;
    std::string m_strServerName;
    std::string m_strMetaPath;
    std::string m_strUrlPath;
    std::string m_strWebFile;
    std::string m_strLocalPath;
    std::string m_strTempDir; // ends with "/"
    std::string m_strLastError;
    std::int32_t m_lErrorsFound = 0;
    bool m_bTrace = false;
    bool m_bTraceOpen = false;
    bool m_bForceMAPI = false;
    bool m_bDeleteAfterSend = true;
    // The folder of the current send's download; only while the send runs.
    std::optional<DownloadFolder> m_downloadFolder;
    std::unique_ptr<std::FILE, FileCloser> m_traceFile;
};

} // namespace postrix
