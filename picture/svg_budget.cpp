#include "picture/svg_budget.h"

#include <zlib.h>

#include <QHash>
#include <QXmlStreamReader>

#include <algorithm>
#include <vector>

#include "picture/picture_reader.h"

namespace ct::picture {
namespace {

// A compressed drawing is read, and its text grown, by this much at a time.
constexpr qsizetype kInflateStep = 64 * 1024;

QString too_large() {
    return QStringLiteral("SVG длиннее %1 КиБ: такой рисунок программа не разбирает")
        .arg(kSvgBytes >> 10);
}

SvgText inflate_svg(QIODevice& file) {
    z_stream z{};
    if (inflateInit2(&z, 16 + MAX_WBITS) != Z_OK) return {{}, QStringLiteral("нет памяти")};
    // Grown as it fills, up to one byte past the limit, so that a small drawing costs little.
    QByteArray out;
    int status = Z_OK;
    QByteArray chunk;
    while (status == Z_OK && out.size() <= kSvgBytes) {
        if (z.avail_in == 0) {
            chunk = file.read(kInflateStep);
            if (chunk.isEmpty()) break;
            z.next_in = reinterpret_cast<Bytef*>(chunk.data());
            z.avail_in = static_cast<uInt>(chunk.size());
        }
        const qsizetype used = out.size();
        const qsizetype room =
            std::min<qsizetype>(std::max<qsizetype>(used, kInflateStep), kSvgBytes + 1 - used);
        out.resize(used + room);
        z.next_out = reinterpret_cast<Bytef*>(out.data() + used);
        z.avail_out = static_cast<uInt>(room);
        status = inflate(&z, Z_NO_FLUSH);
        out.resize(used + room - static_cast<qsizetype>(z.avail_out));
        if (status == Z_BUF_ERROR && z.avail_in > 0) status = Z_OK;  // no progress is not an end
    }
    inflateEnd(&z);
    if (out.size() > kSvgBytes) return {{}, too_large()};
    if (status != Z_STREAM_END) return {{}, QStringLiteral("сжатый SVG повреждён")};
    return {out, {}};
}

}  // namespace

SvgText read_svg_text(QIODevice& file) {
    if (file.peek(2) == QByteArrayLiteral("\x1F\x8B")) return inflate_svg(file);
    if (file.size() > kSvgBytes) return {{}, too_large()};
    QByteArray text = file.read(file.size() + 1);
    if (text.size() > kSvgBytes) return {{}, too_large()};
    return {text, {}};
}

namespace {

// The document's elements in the order they open, each with its own work and its children's
// indexes, below a root of their own; and the work of what was read, each element once.
struct SvgTree {
    struct Element {
        std::vector<int> children;
        QString use;              // the id a <use> repeats
        std::int64_t own = 0;     // its own work, without its children's
        std::int64_t count = -1;  // with them: -1 not yet counted, -2 being counted
    };
    std::vector<Element> elements{Element{}};
    QHash<QString, int> ids;
    std::int64_t parsed = 0;
};

// Reads the elements until the end of the text or until what is read is over `limit`.
SvgTree parse_tree(const QByteArray& text, std::int64_t limit) {
    SvgTree tree;
    auto& elements = tree.elements;
    std::vector<int> open{0};
    QXmlStreamReader xml(text);
    while (!xml.atEnd() && tree.parsed <= limit) {
        const auto token = xml.readNext();
        if (token == QXmlStreamReader::StartElement) {
            const int index = static_cast<int>(elements.size());
            elements.push_back({});
            elements[open.back()].children.push_back(index);
            open.push_back(index);
            SvgTree::Element& e = elements[index];
            e.own = kSvgElementWork;
            for (const auto& a : xml.attributes()) {
                if (a.name() == QLatin1String("id")) tree.ids.insert(a.value().toString(), index);
                if (xml.name() == QLatin1String("use") && a.name() == QLatin1String("href") &&
                    a.value().startsWith(QLatin1Char('#')))
                    e.use = a.value().mid(1).toString();
                // A point takes two numbers and a separator at the least.
                if (a.name() == QLatin1String("d") || a.name() == QLatin1String("points"))
                    e.own += a.value().size() / 4;
            }
            tree.parsed += e.own;
        } else if (token == QXmlStreamReader::Characters && !xml.isWhitespace()) {
            const std::int64_t work = xml.text().size() * kSvgElementWork;
            elements[open.back()].own += work;
            tree.parsed += work;
        } else if (token == QXmlStreamReader::EndElement && open.size() > 1) {
            open.pop_back();
        }
    }
    return tree;
}

// The work of drawing the whole tree, each <use> counted as what it repeats, or `over` once it
// is more than the limit or a <use> repeats its own ancestor.
std::int64_t count_work(SvgTree& tree, std::int64_t over) {
    auto& elements = tree.elements;
    const auto& ids = tree.ids;
    // Counted depth first with an explicit stack: the nesting itself may be deep.
    std::vector<int> stack{0};
    while (!stack.empty()) {
        SvgTree::Element& e = elements[stack.back()];
        if (e.count == -1) {
            e.count = -2;
            for (int c : e.children) {
                if (elements[c].count == -1) stack.push_back(c);
            }
            if (!e.use.isEmpty() && ids.contains(e.use)) {
                const int target = ids.value(e.use);
                if (elements[target].count == -2) return over;  // a <use> of its own ancestor
                if (elements[target].count == -1) stack.push_back(target);
            }
            continue;
        }
        if (e.count >= 0) {
            stack.pop_back();
            continue;
        }
        std::int64_t sum = e.own;
        for (int c : e.children) sum = std::min(over, sum + elements[c].count);
        if (!e.use.isEmpty() && ids.contains(e.use))
            sum = std::min(over, sum + elements[ids.value(e.use)].count);
        e.count = sum;
        stack.pop_back();
    }
    return std::min(over, elements[0].count);
}

}  // namespace

std::int64_t svg_work(const QByteArray& text, std::int64_t limit) {
    SvgTree tree = parse_tree(text, limit);
    const std::int64_t over = limit + 1;
    if (tree.parsed > limit) return over;
    return count_work(tree, over);
}

}  // namespace ct::picture
