// Anchors the resource library; its content is the compiled-in resources.
