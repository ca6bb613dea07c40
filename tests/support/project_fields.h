// Projects the tests and the benchmarks enter, as the fields of the project record.
#pragma once

#include <QString>
#include <QVariant>
#include <utility>
#include <vector>

namespace orv::test {

// A project record with both rates non-zero: area 90,000 square feet, 30 years, inflation 3
// and interest 4 percent; design One is 2 inches of asphalt at 1.50 with 10 percent salvage,
// design Two 6 inches of `surface` at 2.50 with 20 percent salvage; custom maintenance, or
// the moderate default schedule.
inline std::vector<std::pair<QString, QVariant>> ProjectFields(const QString& surface,
                                                               bool custom) {
    std::vector<std::pair<QString, QVariant>> fields = {{"Length", 3750},
                                                        {"Width", 24},
                                                        {"Area", 90000},
                                                        {"SurfaceDepthOne", 2.0},
                                                        {"SalvageOne", "10"},
                                                        {"SurfaceDepthTwo", 6.0},
                                                        {"SalvageTwo", "20"},
                                                        {"SurfaceTwo", surface},
                                                        {"InflationRate", 3.0},
                                                        {"InterestRate", 4.0},
                                                        {"AnalysisPeriod", 1},
                                                        {"AnalysisText", "30"},
                                                        {"AsphaltCementCost", 1.5},
                                                        {"AsphaltCementCost2", 2.5},
                                                        {"AggregateCost", 2.5},
                                                        {"SurfaceOptionTwoCost", 2.1},
                                                        {"FogSealCost", 0.5},
                                                        {"BladeCost", 0.2}};
    if (custom) {
        fields.insert(fields.end(), {{"CustomMaintenance", 1}, {"Maintenance", "Custom"}});
    } else {
        fields.insert(
            fields.end(),
            {{"CustomMaintenance", 0}, {"ModMaintenance", 1}, {"Maintenance", "Moderate"}});
    }
    return fields;
}

inline std::vector<std::pair<QString, QVariant>> CustomProjectFields(const QString& surface) {
    return ProjectFields(surface, true);
}

}  // namespace orv::test
