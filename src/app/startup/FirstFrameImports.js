// The modules the first frame is built with, imported by the start on the GUI thread before the
// first documents load. A module with a plugin sets the engine up on the GUI thread: imported
// first by the type loader's thread, it waits for the GUI thread, which is busy with the first
// window's graphics probe meanwhile. A script, not a document: a document that imports the
// program's modules waits for every singleton they declare, which the loader thread reads while
// the probe runs instead. QtQuick.Controls takes its look from Qt's default style here, Fusion.
.pragma library
.import QtQuick as Quick
.import QtQuick.Window as QuickWindow
.import QtQuick.Layouts as Layouts
.import QtQuick.Templates as Templates
.import QtQuick.Controls as Controls
.import QtQuick.Controls.impl as ControlsImpl
.import QtQuick.Controls.Basic as Basic
.import QtQuick.Controls.Basic.impl as BasicImpl
.import QtQuick.Controls.Fusion as Fusion
.import QtQuick.Controls.Fusion.impl as FusionImpl
.import brevano as Brevano
.import Brevano.LayeringSystem as LayeringSystem
.import Brevano.DesignTokens as DesignTokens
.import BlurInterface as BlurInterface
