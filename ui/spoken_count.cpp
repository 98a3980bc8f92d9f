#include "ui/spoken_count.h"

namespace ct::ui {

namespace {

const char* form_after(const QString& number, const Noun& noun) {
    QString digits = number.trimmed();
    if (digits.startsWith(QLatin1Char('-')) || digits.startsWith(QLatin1Char('+')))
        digits.remove(0, 1);
    if (digits.contains(QLatin1Char('.')) || digits.contains(QLatin1Char(','))) return noun.few;
    // Only the last two digits choose the form, so a number of any length is read right.
    bool ok = false;
    const int last_two = digits.right(2).toInt(&ok);
    if (!ok) return noun.many;
    const int units = last_two % 10;
    if (last_two >= 11 && last_two <= 14) return noun.many;
    if (units == 1) return noun.one;
    if (units >= 2 && units <= 4) return noun.few;
    return noun.many;
}

}  // namespace

QString counted(const QString& number, const Noun& noun) {
    return QStringLiteral("%1 %2").arg(number.trimmed(),
                                       QString::fromUtf8(form_after(number, noun)));
}

QString counted(long long number, const Noun& noun) {
    return counted(QString::number(number), noun);
}

}  // namespace ct::ui
