# Qt targets: curve_platform, curve_screens, curve and the screen tests.
