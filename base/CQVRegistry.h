#pragma once
// The product's machine-wide settings that the service programs need, read from
// HKEY_LOCAL_MACHINE when constructed (or when asked) and kept in memory. Only the four
// LPD numbers can be changed and written back.
#include "platform/win/Registry.h"

#include <string>

namespace qvbase {

class CQVRegistry {
public:
    explicit CQVRegistry(int load = 1);
    CQVRegistry(const CQVRegistry&) = default;
    CQVRegistry& operator=(const CQVRegistry&) = default;
    ~CQVRegistry() = default;

    // 1 when the product, Logger and LPD keys could all be opened, else 0; a missing
    // value leaves its member as it was.
    int LoadRegistry();
    // Writes the four LPD texts, creating the LPD key when needed; fails silently.
    void SaveRegistry();
    // 1 when "DisplayLogon" holds the number 1.
    char GetShowLogon();

    std::string AnnotateDir() const { return m_annotateDir; }
    std::string ResourceDir() const { return m_resourceDir; }
    std::string ImportDir() const { return m_importDir; }
    std::string ExecuteDir() const { return m_executeDir; }
    std::string PdfCacheDir() const { return m_pdfCacheDir; }
    std::string PdfConverter() const { return m_pdfConverter; }
    std::string LogDir() const { return m_logDir; }
    std::string QVHOME() const { return m_qvHome; }
    std::string ArchiveWorkDir() const { return m_archiveWorkDir; }
    int LpdPort() const { return m_lpdPort; }
    int LpdTimeout() const { return m_lpdTimeout; }
    int LpdMaxLogSize() const { return m_lpdMaxLogSize; }
    int LpdTruncLogSize() const { return m_lpdTruncLogSize; }

    void SetLpdPort(int port);
    void SetLpdTimeout(int timeout);
    void SetLpdMaxLogSize(int size);
    void SetLpdTruncLogSize(int size);

protected:
    // Reads a string value into `target`: 1 when read, 0 otherwise (target unchanged).
    // `bufferSize` is what the caller expects to suffice; a longer value is still read
    // whole rather than cut or dropped.
    int LoadStringValue(win::HKEY key, const char* name, std::string& target, int bufferSize);
    void MakeQuivraKey(std::string& key);
    void MakeLogKey(std::string& key);
    void MakeLpdKey(std::string& key);
    void MakeLogonProcessKey(std::string& key);

private:
    std::string m_annotateDir;
    std::string m_resourceDir;
    std::string m_importDir;
    std::string m_executeDir;
    std::string m_pdfCacheDir;
    std::string m_pdfConverter;
    std::string m_logDir;
    std::string m_lpdPortText;
    int m_lpdPort = 0;
    std::string m_lpdTimeoutText;
    int m_lpdTimeout = 0;
    std::string m_lpdMaxLogText;
    int m_lpdMaxLogSize = 0;
    std::string m_lpdTruncLogText;
    int m_lpdTruncLogSize = 0;
    // The LPD values a setter changed since they were read (bit 0 the port, then the time-out,
    // the maximum and the truncated log size): only these replace what the key holds.
    unsigned m_lpdSet = 0;
    std::string m_qvHome = "notset";
    std::string m_archiveWorkDir;
};

} // namespace qvbase
