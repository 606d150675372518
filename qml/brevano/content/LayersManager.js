.pragma library

// The stacking levels of the main window, lowest first; items take them as their `z`.
var sidebarNavbarZ = 10
var alertZ = 20
var popupZ = 30
var coverZ = 40
var blurZ = 90
var appBorderZ = 100
