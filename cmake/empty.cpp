// Placeholder so an empty library folder still links.
