#pragma once

#include <QDateTime>
#include <QObject>
#include <QPointF>

#include <QtCharts/QAbstractSeries>

#include <cstdint>
#include <vector>

class RTT_SamplesGenerator;
class QXYSeries;

// Turns RTT sample series into the points of chart series and keeps the time axis a sliding
// window of `visibleDatapoints` minutes that follows the newest sample while `autoscroll` is on
// and the view shows the newest data; the user scrolls within the data; the y range follows what
// is drawn. A chart hands each of its line, area (upper line) or scatter series to `addSeries`
// with the generator that feeds it; a new sample rebuilds that series' points at once. Marker
// series (uptime, packet loss) get one point per time bucket that holds enough samples. The QML
// type "RttChartController" 1.0. GUI thread; generators may add samples on any thread.
class RttChartController : public QObject {
    Q_OBJECT
    Q_PROPERTY(QDateTime xAxisMin READ xAxisMin WRITE writeXAxisMin NOTIFY xAxisMinChanged)
    Q_PROPERTY(QDateTime xAxisMax READ xAxisMax WRITE writeXAxisMax NOTIFY xAxisMaxChanged)
    Q_PROPERTY(double yAxisMin READ yAxisMin NOTIFY yAxisMinChanged)
    Q_PROPERTY(double yAxisMax READ yAxisMax NOTIFY yAxisMaxChanged)
    Q_PROPERTY(bool autoscroll READ autoscroll WRITE setAutoscroll NOTIFY autoscrollChanged)
    Q_PROPERTY(
        double visibleDatapoints READ visibleDatapoints WRITE setVisibleDatapoints NOTIFY visibleDatapointsChanged)
    Q_PROPERTY(bool canScrollLeft READ canScrollLeft NOTIFY canScrollChanged)
    Q_PROPERTY(bool canScrollRight READ canScrollRight NOTIFY canScrollChanged)
public:
    enum SeriesType { Generic = 0, Uptime = 1, PacketLoss = 2 };
    Q_ENUM(SeriesType)

    using x_axis_type = QDateTime;
    static constexpr double maxPointsPerWindow = 400;

    explicit RttChartController(QObject* parent = nullptr);

    QDateTime xAxisMin() const { return m_xAxisMin; }
    QDateTime xAxisMax() const { return m_xAxisMax; }
    double yAxisMin() const { return 0; }
    double yAxisMax() const { return yMaximum + 1; }
    bool autoscroll() const { return m_autoscroll; }
    double visibleDatapoints() const { return m_visibleDatapoints; }
    bool canScrollLeft() const;
    bool canScrollRight() const;

    // Writing the left end redraws the series; writing the right end does not.
    void setXAxisMin(const QDateTime& value, bool update);
    void setXAxisMax(const QDateTime& value, bool update);
    void setAutoscroll(bool value);
    void setVisibleDatapoints(double minutes);

    Q_INVOKABLE void addSeries(QAbstractSeries* series, RTT_SamplesGenerator* generator, SeriesType type = Generic);
    Q_INVOKABLE void removeAllSeries();
    // A negative value scrolls left; the window stays within the data.
    Q_INVOKABLE void scrollRight(qlonglong msec);

Q_SIGNALS:
    void xAxisMinChanged(const QDateTime& value);
    void xAxisMaxChanged(const QDateTime& value);
    void yAxisMinChanged(double value);
    // Carries the highest drawn value; `yAxisMax` reads one more.
    void yAxisMaxChanged(double value);
    void autoscrollChanged(bool value);
    void visibleDatapointsChanged(double value);
    void canScrollChanged();

private:
    struct SeriesEntry {
        QAbstractSeries* series = nullptr;
        RTT_SamplesGenerator* generator = nullptr;
        SeriesType type = Generic;
        double lastSampleMs = 0;
        int maxValue = 0;
    };

    void writeXAxisMin(const QDateTime& value) { setXAxisMin(value, true); }
    void writeXAxisMax(const QDateTime& value) { setXAxisMax(value, false); }
    void updateSeries(int index, bool updateY);
    void recalculateMostRecentSeries();
    void updateAllSeries();
    void updateYAxisMax();
    void moveWindowTo(qint64 endMs);
    bool isShowingLatest() const;
    void onSampleAdded(int index, double timeMs);
    void onSamplesCleared(int index);
    bool validEntry(int index) const { return index >= 0 && index < static_cast<int>(entries.size()); }

    QDateTime m_xAxisMin;
    QDateTime m_xAxisMax;
    double yMaximum = 0;
    bool m_autoscroll = true;
    bool pinnedToLatest = false;
    QObject* connectionContext;
    double latestSampleMs = 0;
    double earliestSampleMs = 0;
    int mostRecentSeriesIndex = 0;
    double m_visibleDatapoints = 1;
    std::vector<SeriesEntry> entries;
};

// The line a series' points go to: a line or scatter series itself, an area series' upper line;
// null for any other kind and for an area series without one.
QXYSeries* rttChartTarget(QAbstractSeries* series);
