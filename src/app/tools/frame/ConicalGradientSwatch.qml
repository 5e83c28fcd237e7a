import QtQuick
import QtQuick.Shapes

// The custom colour control's face: a disc with the hues around it.
Shape {
    id: swatch
    layer.enabled: true
    layer.samples: 4
    ShapePath {
        strokeWidth: 0
        strokeColor: "transparent"
        fillGradient: ConicalGradient {
            centerX: swatch.width / 2
            centerY: swatch.height / 2
            angle: 90
            GradientStop { position: 0.0; color: "#ff0000" }
            GradientStop { position: 0.14; color: "#ff8000" }
            GradientStop { position: 0.28; color: "#ffff00" }
            GradientStop { position: 0.43; color: "#00c000" }
            GradientStop { position: 0.57; color: "#00ffff" }
            GradientStop { position: 0.71; color: "#0040ff" }
            GradientStop { position: 0.86; color: "#a000ff" }
            GradientStop { position: 1.0; color: "#ff0000" }
        }
        PathAngleArc {
            centerX: swatch.width / 2
            centerY: swatch.height / 2
            radiusX: swatch.width / 2
            radiusY: swatch.height / 2
            startAngle: 0
            sweepAngle: 360
        }
    }
}
