/*
 * Supplies concrete-only fields to readers of a record. ConcreteRecordField asks the record first;
 * only when the record has no such field does it answer from a fixed table of defaults. Any other
 * name falls through to the record's own Field lookup.
 */
#include "analysis/concrete/concrete_record.h"

#include <QHash>

#include "platform/database/database.h"

namespace orv {
namespace {

// Every concrete-only field and what it reads as when the record lacks it.
const QHash<QString, QVariant>& Fallbacks() {
    // Built once, on the first call, by an immediately invoked lambda. A function-local static is
    // initialised thread-safely since C++11.
    static const QHash<QString, QVariant> fallbacks = [] {
        QHash<QString, QVariant> f;
        for (const char* name :
             {"PortlandCementCost", "ConstructionOptionOne", "ConstructionOptionTwo",
              "ConstructionOptionCost", "JointCrackSealCost", "GrindingCost",
              "AsphaltCrackSealCost", "SlabReplacementCost", "RubblizingCost", "CrackSeatCost",
              "OptionOneCost", "OptionTwoCost", "OptionThreeCost"}) {
            // Each cost or option field defaults to the number 0.0; only the three labels below
            // default to text.
            f.insert(QString::fromLatin1(name), QVariant(0.0));
        }
        f.insert(QStringLiteral("OptionOneLabel"), QStringLiteral("Option One"));
        f.insert(QStringLiteral("OptionTwoLabel"), QStringLiteral("Option Two"));
        f.insert(QStringLiteral("OptionThreeLabel"), QStringLiteral("Option Three"));
        return f;
    }();
    return fallbacks;
}

}  // namespace

QVariant ConcreteRecordField(Recordset& record, const QString& name) {
    // A field the record holds always wins, even when the table also lists it, so a stored zero or
    // label is never replaced by its default.
    if (!record.HasField(name)) {
        auto it = Fallbacks().constFind(name);
        if (it != Fallbacks().constEnd()) return *it;
    }
    return record.Field(name);
}

}  // namespace orv
