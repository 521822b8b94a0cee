// libFuzzer target for everything that reduces outside text to a book: arbitrary bytes, read
// as HTML, plain text or book markup (the first byte chooses), inserted into a document.
// Whatever comes in, the document must hold only what a book can say.
#include "book/plain_text.h"
#include "surface/html_paste.h"
#include "surface/text_gate.h"

#include <QGuiApplication>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextFrame>

#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace {

void require(bool condition, const char* what)
{
    if (!condition) {
        std::fprintf(stderr, "fuzz_paste: %s\n", what);
        std::abort();
    }
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // Qt's warnings about the broken HTML it is fed would drown the fuzzer's own output.
    qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString&) {});
    static QGuiApplication application(*argc, *argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size == 0)
        return 0;
    const QString input =
        QString::fromUtf8(reinterpret_cast<const char*>(data) + 1, qsizetype(size - 1));
    PastedText pasted;
    switch (data[0] % 3) {
    case 0:
        pasted = pastedFromHtml(input);
        break;
    case 1:
        pasted = pastedFromPlainText(input);
        break;
    default:
        LooseLines loose;
        pasted = pastedFromMarkup(input, &loose).value_or(pastedFromPlainText(input));
        break;
    }

    QTextDocument document;
    QTextCursor cursor(&document);
    cursor.insertText(QStringLiteral("vorher"));
    insertPasted(cursor, pasted);

    require(document.rootFrame()->childFrames().isEmpty(), "a frame or table came in");
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        require(!block.textList(), "a list came in");
        const QString text = block.text();
        require(book::bookParagraphs(text) == QStringList{text}, "a character a book cannot hold");
        for (auto it = block.begin(); !it.atEnd(); ++it)
            require(!it.fragment().charFormat().isImageFormat(), "an image came in");
    }
    return 0;
}
