import QtQuick
import brevano

// The scanner tab as the results page sees it: the page made with the host's bindings a test
// chooses.
Item {
    id: host
    width: 1000
    height: 1200

    Component {
        id: pageComponent
        ResultsPage {}
    }

    function make(properties) {
        return pageComponent.createObject(host, properties || {})
    }
}
