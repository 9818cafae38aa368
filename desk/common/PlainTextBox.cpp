#include "desk/common/PlainTextBox.h"

#include <QPlainTextEdit>
#include <QTextDocument>

namespace desk {

QString typedText(const QPlainTextEdit& box)
{
    QString text = box.document()->toRawText();
    // The document parts its blocks with the paragraph separator and keeps a line break
    // typed with Shift+Enter as the line separator; both are a line end of the text.
    for (QChar& c : text)
        if (c == QChar::ParagraphSeparator || c == QChar::LineSeparator) c = u'\n';
    return text;
}

} // namespace desk
