/*
 * Turns host text into paragraphs that can be drawn, tapped and read aloud. A sentence is split
 * into pieces, each piece becomes a run with its anchor and look, and one pass over the runs
 * builds the drawn text, the anchor ranges and the reading pieces together. Footer anchors carry
 * their address in encoded form, so a tapped anchor alone is enough to get it back.
 */
#include "link_rules.h"

#include <QUrl>
#include <algorithm>
#include <vector>

#include "core/linked_text.h"
#include "core/text_styles.h"
#include "text_style_set.h"

namespace sdkui {

namespace {

constexpr auto kAddressScheme = QLatin1String("address:");

std::vector<LinkedRun> policyLineRuns(const QString& text) {
    std::vector<LinkedRun> runs;
    for (const auto& piece : policyLinePieces(text.toStdString())) {
        const QString pieceText = QString::fromStdString(piece.text);
        switch (piece.kind) {
            case TextPiece::Kind::Toggle:
                // Without the link flag these words get an anchor range to tap but no reading
                // piece of their own.
                runs.push_back({QStringLiteral("toggle"), &text_styles::body, pieceText});
                break;
            case TextPiece::Kind::Link:
                runs.push_back({QStringLiteral("link"), &text_styles::link, pieceText, true});
                break;
            default:
                runs.push_back({{}, nullptr, pieceText});
        }
    }
    return runs;
}

std::vector<LinkedRun> footerRuns(const QString& text) {
    std::vector<LinkedRun> runs;
    for (const auto& piece : footerPieces(text.toStdString())) {
        const QString pieceText = QString::fromStdString(piece.text);
        if (piece.kind == TextPiece::Kind::Address) {
            // Percent-encoding leaves only ASCII, so Latin-1 loses nothing: "a b" becomes
            // "address:a%20b".
            runs.push_back(
                {kAddressScheme + QString::fromLatin1(QUrl::toPercentEncoding(pieceText)),
                 &text_styles::footerAddress, pieceText, true});
        } else {
            runs.push_back({{}, nullptr, pieceText});
        }
    }
    return runs;
}

}  // namespace

LinkedTextValue linkedText(const std::vector<LinkedRun>& runs, bool readPlainText) {
    LinkedTextValue paragraph;
    QString plain;
    // Neighbouring plain runs are read as one text; a run of punctuation alone (the full stop
    // after a link) says nothing on its own.
    const auto saysSomething = [](const QString& text) {
        return std::any_of(text.begin(), text.end(),
                           [](QChar c) { return !c.isSpace() && !c.isPunct(); });
    };
    const auto endPlain = [&] {
        if (readPlainText && saysSomething(plain)) {
            paragraph.reading.append(QVariant::fromValue(ReaderPieceValue{plain.trimmed(), {}}));
        }
        plain.clear();
    };
    for (const LinkedRun& run : runs) {
        // The range must be taken before the run's text is appended, as the length so far is its
        // start: "See ", the link "Terms" and "." give start 4, length 5.
        if (!run.anchor.isEmpty() && run.style != nullptr && !run.text.isEmpty()) {
            paragraph.anchors.append({paragraph.plain.size(), run.text.size(), run.anchor,
                                      argb(run.style->colour.value_or(kDefaultTextColour)),
                                      run.style->underline});
        }
        paragraph.plain += run.text;
        if (run.link) {
            // Pending plain text goes out first, so that the pieces keep the order of the
            // sentence.
            endPlain();
            if (!run.text.trimmed().isEmpty()) {
                paragraph.reading.append(
                    QVariant::fromValue(ReaderPieceValue{run.text.trimmed(), run.anchor}));
            }
        } else {
            plain += run.text;
        }
    }
    // Text after the last link has no link to flush it.
    endPlain();
    return paragraph;
}

LinkedTextValue LinkRules::policyLine(const QString& text) {
    return linkedText(policyLineRuns(text), false);
}

LinkedTextValue LinkRules::footer(const QString& text) {
    return linkedText(footerRuns(text));
}

QString LinkRules::addressOf(const QString& anchor) {
    // Anchors of another kind, such as "toggle", give an empty address.
    if (!anchor.startsWith(kAddressScheme)) {
        return {};
    }
    return QUrl::fromPercentEncoding(anchor.mid(kAddressScheme.size()).toLatin1());
}

}  // namespace sdkui
