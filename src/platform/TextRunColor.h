#pragma once

#include <QByteArray>
#include <QColor>
#include <QList>
#include <QString>

#include <optional>

// The colour of a run of text, kept as it was stored so that it is written
// back the same: its colour space number, its components at full precision,
// and what the stored colour carries beside them (the components again in a
// colour space of its own, or the catalogue and name of a named colour).
class TextRunColor {
public:
    // Colour space numbers as stored. Custom stands for any other number (or
    // none), and for a colour given only by components in a colour space of
    // its own.
    enum class Space { Custom = -1, CalibratedRGB = 1, DeviceRGB = 2, CalibratedWhite = 3, DeviceWhite = 4, DeviceCMYK = 5 };
    // How the components are laid out: one grey level, red green blue, or
    // cyan magenta yellow black; alpha always follows.
    enum class Model { Unknown, Gray, Rgb, Cmyk };

    // A colour space of its own, by the fields that describe it.
    struct SpaceFields {
        std::optional<qint64> id;
        std::optional<qint64> model;
        QByteArray profile;
        bool operator==(const SpaceFields &) const = default;
    };
    // Components in such a space, as stored (text, alpha included or not),
    // and the space when the colour names one.
    struct CustomForm {
        QByteArray components;
        std::optional<SpaceFields> space;
        bool operator==(const CustomForm &) const = default;
    };

    // Opaque black, device RGB.
    TextRunColor();
    // Calibrated RGB with the components of the colour, each the shortest
    // decimal that stands for the same 16-bit value.
    TextRunColor(const QColor &color);
    // A colour stored by the space number (none when it had none) and its
    // components as text of their own, in the model, alpha included or not;
    // none when their count does not fit the model.
    static std::optional<TextRunColor> fromComponents(std::optional<qint64> number, Model model,
                                                      const QList<double> &values);
    // A colour given only by components in a colour space of its own; the
    // values are those components read in the model.
    static std::optional<TextRunColor> fromCustomForm(std::optional<qint64> number, Model model,
                                                      const QList<double> &values, const CustomForm &custom);
    // The same colour, also stored in a colour space of its own.
    TextRunColor withCustomForm(const CustomForm &custom) const;
    // The same colour named in a catalogue: written with its names, and
    // with itself as the colour to use where the name is not known.
    TextRunColor named(const QString &catalog, const QString &name) const;

    Space space() const;
    std::optional<qint64> spaceNumber() const { return m_number; }
    Model model() const { return m_model; }
    // The components of the model, then alpha.
    const QList<double> &components() const { return m_components; }
    double alpha() const { return m_components.last(); }
    // Whether alpha is written even when it is 1.
    bool alphaStored() const { return m_alphaStored; }
    // Whether the components are stored as text of their own ("NSRGB",
    // "NSWhite", "NSCMYK"); otherwise only in the custom form.
    bool hasTextForm() const { return m_textForm; }
    const std::optional<CustomForm> &customForm() const { return m_custom; }
    bool isNamed() const { return !m_colorName.isEmpty(); }
    const QString &catalogName() const { return m_catalog; }
    const QString &colorName() const { return m_colorName; }
    TextRunColor withoutName() const;

    // The colour to draw with.
    QColor color() const;
    // The components as stored text: each the shortest decimal that reads
    // back as the same number, alpha left out where it is 1 and was not
    // stored.
    QByteArray componentText() const;

    bool operator==(const TextRunColor &) const = default;
    QString debugString() const;

    // The number of components a model has before alpha.
    static int componentCount(Model model);

private:
    std::optional<qint64> m_number;
    Model m_model = Model::Rgb;
    QList<double> m_components{0, 0, 0, 1};
    bool m_alphaStored = false;
    bool m_textForm = true;
    std::optional<CustomForm> m_custom;
    QString m_catalog;
    QString m_colorName;
};
